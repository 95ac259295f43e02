#pragma once

#include "exercise/task/task_selection.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace strahlen {

// Practice mode's menu "Sachaufgaben": a box for each kind of task in the
// core's table, which Start and "weiter" draw beside the dialog's types, and
// "Nur Sachaufgaben". Shown in practice mode only, so that the default window
// keeps its two menus; the choice is remembered.
class KindMenu : public QObject {
public:
    // Owned by bar, as its menus are.
    // failed hears why a changed choice could not be stored.
    KindMenu(QMenuBar* bar, std::function<void(const QString&)> failed);

    // In the menu bar, after its menus, or out of it.
    void setShown(bool on);
    // The dialog's selection with the checked kinds.
    TaskTypes selection(const TaskTypes& dialog) const;
    // The same without "Nur Sachaufgaben", where it is checked.
    std::optional<TaskTypes> widerSelection(const TaskTypes& dialog) const;
    QMenu* menu() const { return menu_; }
    // The kinds' boxes in the table's order, then "Nur Sachaufgaben".
    QList<QAction*> boxes() const { return menu_->actions(); }

private:
    void store() const;
    std::vector<std::int32_t> checkedKinds() const;

    QMenuBar* bar_;
    QMenu* menu_;
    std::vector<std::pair<std::int32_t, QAction*>> kinds_;
    QAction* only_;
    std::function<void(const QString&)> failed_;
};

} // namespace strahlen
