// On a phone the toolbar is one row: Start, "Lösung", the task's number and a
// menu button behind which the other commands fold. A command chosen there
// closes the menu again; so do Escape and a tap elsewhere.
const $ = (id) => document.getElementById(id);

export function foldToolbar() {
  const button = $('menue-knopf');
  const menu = $('mehr');
  const header = button.closest('header');
  const show = (open) => {
    header.classList.toggle('menue-offen', open);
    button.setAttribute('aria-expanded', String(open));
  };
  button.addEventListener('click', () => show(!header.classList.contains('menue-offen')));
  menu.addEventListener('click', (event) => {
    if (event.target.closest('button')) show(false);
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && header.classList.contains('menue-offen')) {
      show(false);
      button.focus();
    }
  });
  document.addEventListener('pointerdown', (event) => {
    if (!header.contains(event.target)) show(false);
  });
}
