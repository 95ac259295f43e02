// "Hilfe": the manual (docs/handbuch.md), which the site builder turns into
// hilfe.html beside the page. It is fetched when Hilfe is first pressed, so
// that the page's first load carries none of it; the single file carries it
// inline (a <template>, packed), since a file opened from a stick can fetch
// nothing beside it.
export const HELP_FILE = 'hilfe.html';

const $ = (id) => document.getElementById(id);

export function setUpHelp() {
  const button = $('hilfe-knopf');
  const section = $('hilfe');
  const text = $('hilfe-text');
  let loaded = null;

  const load = () => {
    const inline = $('hilfe-inhalt');
    // The single file's, packed as its core is (inflate.js in its head).
    if (inline) return strahlenUnpack(inline.innerHTML.trim()).then((bytes) => new TextDecoder().decode(bytes));
    return fetch(HELP_FILE).then((r) => {
      if (!r.ok) throw new Error(`${HELP_FILE}: ${r.status}`);
      return r.text();
    });
  };
  const show = (open) => {
    section.hidden = !open;
    document.body.classList.toggle('hilfe-offen', open);
    button.setAttribute('aria-expanded', String(open));
    if (!open || loaded) return;
    text.textContent = 'Das Handbuch wird geladen …';
    loaded = load().then((body) => {
      text.innerHTML = body;
    }, () => {
      loaded = null; // another press tries again
      text.textContent = 'Das Handbuch konnte nicht geladen werden. Ohne Netz öffnet es sich erst, ' +
        'nachdem es einmal mit Netz geöffnet wurde.';
    });
  };

  button.addEventListener('click', () => show(section.hidden));
  $('hilfe-zurueck').addEventListener('click', () => show(false));
  // Any other command of the bar (Start, Entdecken, …) goes back to the page,
  // so that what it does can be seen; the phone's menu button only opens the
  // menu.
  button.closest('header').addEventListener('click', (event) => {
    const other = event.target.closest('button');
    if (!section.hidden && other && other !== button && other.getAttribute('aria-controls') !== 'mehr') show(false);
  }, true);
  // The manual's links to its sections scroll there; the address stays the
  // task's, whose changes the page follows.
  text.addEventListener('click', (event) => {
    const link = event.target.closest('a[href^="#"]');
    if (!link) return;
    event.preventDefault();
    const target = document.getElementById(decodeURIComponent(link.getAttribute('href').slice(1)));
    if (target) target.scrollIntoView();
  });
}
