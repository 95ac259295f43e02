#include "kind_menu.h"

#include "exercise/task/task_kinds.h"

#include <QSettings>
#include <QStringList>

namespace strahlen {

namespace {

constexpr const char* kKindsKey = "sachaufgaben";   // the checked kinds' names
constexpr const char* kOnlyKey = "nurSachaufgaben"; // without the dialog's types

} // namespace

KindMenu::KindMenu(QMenuBar* bar)
    : QObject(bar), bar_(bar), menu_(new QMenu(QStringLiteral("&Sachaufgaben"), bar)) {
    const QStringList stored =
        QSettings().value(kKindsKey).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const TaskKind& k : taskKinds()) {
        QAction* a = menu_->addAction(QString::fromUtf8(k.title));
        a->setCheckable(true);
        a->setChecked(stored.contains(QString::fromLatin1(k.name)));
        QObject::connect(a, &QAction::triggered, menu_, [this] { store(); });
        kinds_.emplace_back(k.type, a);
    }
    menu_->addSeparator();
    only_ = menu_->addAction(QStringLiteral("&Nur Sachaufgaben"));
    only_->setCheckable(true);
    only_->setChecked(QSettings().value(kOnlyKey, false).toBool());
    QObject::connect(only_, &QAction::triggered, menu_, [this] { store(); });
    setShown(false);
}

void KindMenu::setShown(bool on) {
    if (on && !bar_->actions().contains(menu_->menuAction()))
        bar_->addMenu(menu_);
    else if (!on)
        bar_->removeAction(menu_->menuAction());
}

TaskTypes KindMenu::selection(const TaskTypes& dialog) const {
    std::vector<std::int32_t> checked;
    for (const auto& [type, action] : kinds_)
        if (action->isChecked())
            checked.push_back(type);
    return withKinds(dialog, checked, only_->isChecked());
}

void KindMenu::store() const {
    QStringList names;
    for (const auto& [type, action] : kinds_)
        if (action->isChecked())
            names << QString::fromLatin1(kindOfType(type)->name);
    QSettings().setValue(kKindsKey, names.join(QLatin1Char(',')));
    QSettings().setValue(kOnlyKey, only_->isChecked());
}

} // namespace strahlen
