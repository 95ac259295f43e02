#include "kind_menu.h"

#include "exercise/task/task_kinds.h"
#include "statistics_settings.h"

#include <QSettings>
#include <QStringList>

namespace strahlen {

namespace {

constexpr const char* kKindsKey = "sachaufgaben";   // the checked kinds' names
constexpr const char* kOnlyKey = "nurSachaufgaben"; // without the dialog's types

} // namespace

KindMenu::KindMenu(QMenuBar* bar, std::function<void(const QString&)> failed)
    : QObject(bar), bar_(bar), menu_(new QMenu(QStringLiteral("&Sachaufgaben"), bar)),
      failed_(std::move(failed)) {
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

std::vector<std::int32_t> KindMenu::checkedKinds() const {
    std::vector<std::int32_t> checked;
    for (const auto& [type, action] : kinds_)
        if (action->isChecked())
            checked.push_back(type);
    return checked;
}

TaskTypes KindMenu::selection(const TaskTypes& dialog) const {
    return withKinds(dialog, checkedKinds(), only_->isChecked());
}

std::optional<TaskTypes> KindMenu::widerSelection(const TaskTypes& dialog) const {
    if (!only_->isChecked())
        return std::nullopt;
    return withKinds(dialog, checkedKinds(), false);
}

void KindMenu::store() const {
    QStringList names;
    for (const auto& [type, action] : kinds_)
        if (action->isChecked())
            names << QString::fromLatin1(kindOfType(type)->name);
    QString why = storeSetting(QString::fromLatin1(kKindsKey), names.join(QLatin1Char(',')));
    if (why.isEmpty())
        why = storeSetting(QString::fromLatin1(kOnlyKey), only_->isChecked());
    if (!why.isEmpty() && failed_)
        failed_(why);
}

} // namespace strahlen
