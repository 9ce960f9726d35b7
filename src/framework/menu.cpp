/*
 * Turns a tree of MenuItem values into a Qt menu bar and decides what choosing an item does.
 * createWidget builds one QMenu per top-level item and one QAction per item inside it, and stores
 * each action back in its item so that later calls to setEnabled reach Qt. A triggered action
 * calls MenuBar::choose. That quits, runs the application's handler bound to the item's name, or
 * falls back to editing the focused field. Enabled state set before the bar exists is kept in
 * enabled_ and applied when the action is made.
 */
#include "framework/menu.h"

#include "framework/application.h"
#include "framework/errors.h"
#include "framework/guard.h"
#include "framework/usercancel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace fw {

void MenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // action_ stays null until createWidget runs, and QPointer nulls it again if Qt deletes the
    // action.
    if (action_)
        action_->setEnabled(enabled);
}

void MenuItem::Append(std::unique_ptr<MenuItem> item)
{
    require(item, "The menu item");
    children_.push_back(std::move(item));
}

MenuItem* MenuItem::Child(const QString& name) const
{
    // Only direct children are searched; with duplicate names the first one appended wins.
    for (const auto& child : children_)
        if (child->Name == name)
            return child.get();
    return nullptr;
}

MenuItem* MenuItem::Item(int index) const
{
    // With three children, index 3 or -1 throws; valid indices are 0 to 2.
    if (index < 0 || index >= Count())
        throw OutOfBoundsError(QStringLiteral("Menu item %1 does not exist.").arg(index));
    return children_[static_cast<std::size_t>(index)].get();
}

QString MenuItem::qtShortcut(const QString& shortcut)
{
    // "Cmd+Shift+H" splits into Cmd, Shift and H; Cmd becomes Ctrl, giving "Ctrl+Shift+H".
    QStringList keys = shortcut.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (QString& key : keys)
        if (key == QLatin1String("Cmd"))
            key = QStringLiteral("Ctrl");
    return keys.join(QLatin1Char('+'));
}

namespace {

// What an Edit item does when the application binds no handler to it: the platform's standard editing
// of the focused text field, and Select All in a focused list.
bool editFocusedField(const QString& name)
{
    // With no focused widget every cast yields null, so the function returns false.
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (name == QLatin1String("EditUndo")) line->undo();
        else if (name == QLatin1String("EditCut")) line->cut();
        else if (name == QLatin1String("EditCopy")) line->copy();
        else if (name == QLatin1String("EditPaste")) line->paste();
        else if (name == QLatin1String("EditClear")) line->del();
        else if (name == QLatin1String("EditSelectAll")) line->selectAll();
        else return false;
        return true;
    }
    // QTextEdit and QPlainTextEdit share these method names, so one generic lambda serves both;
    // Clear deletes only the selection.
    auto edit = [&](auto* text) {
        if (name == QLatin1String("EditUndo")) text->undo();
        else if (name == QLatin1String("EditCut")) text->cut();
        else if (name == QLatin1String("EditCopy")) text->copy();
        else if (name == QLatin1String("EditPaste")) text->paste();
        else if (name == QLatin1String("EditClear")) text->textCursor().removeSelectedText();
        else if (name == QLatin1String("EditSelectAll")) text->selectAll();
        else return false;
        return true;
    };
    if (auto* text = qobject_cast<QTextEdit*>(focus))
        return edit(text);
    // A focused list handles only Select All; any other name falls through to false.
    if (auto* view = qobject_cast<QAbstractItemView*>(focus); view && name == QLatin1String("EditSelectAll")) {
        view->selectAll();
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        return edit(plain);
    return false;
}

} // namespace

void MenuBar::choose(MenuItem& item)
{
    if (busy()) // a long loop runs: only its stop keys count
        return;
    Application* application = Application::instance();
    // A Quit item never reaches a bound handler.
    if (item.kind() == Kind::Quit) {
        if (application)
            application->Quit();
        return;
    }
    // A bound handler takes precedence over the built-in editing; if neither handles the name,
    // nothing happens.
    if (application && application->runMenuHandler(item.Name))
        return;
    editFocusedField(item.Name);
}

QMenuBar* MenuBar::createWidget(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    for (const auto& menuItem : children_) {
        QMenu* menu = bar->addMenu(menuItem->Text);
        menu->setObjectName(menuItem->Name);
        menuItem->action_ = menu->menuAction();
        menu->menuAction()->setVisible(menuItem->Visible);
        // Runs each time just before the menu opens, so the application can refresh items.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [] {
            if (Application* application = Application::instance())
                application->updateMenuItems();
        });
        // Only menus and their direct items are built; deeper children get no Qt objects.
        for (const auto& child : menuItem->children_) {
            if (child->isSeparator()) {
                child->action_ = menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(child->Text);
            action->setObjectName(child->Name);
            action->setVisible(child->Visible);
            action->setEnabled(child->enabled_);
            if (!child->Shortcut.isEmpty()) {
                action->setShortcut(QKeySequence(qtShortcut(child->Shortcut)));
                // The key works in every window of the application, not only the focused one.
                action->setShortcutContext(Qt::ApplicationShortcut);
            }
            // These roles let Qt move Quit, About and Preferences to the platform's standard
            // places.
            switch (child->kind()) {
            case Kind::Quit: action->setMenuRole(QAction::QuitRole); break;
            case Kind::About: action->setMenuRole(QAction::AboutRole); break;
            case Kind::Preferences: action->setMenuRole(QAction::PreferencesRole); break;
            case Kind::Plain: action->setMenuRole(QAction::NoRole); break;
            }
            MenuItem* item = child.get();
            // The action is the connection's context, so the lambda is disconnected when the
            // action is deleted; it still relies on the item outliving the action.
            QObject::connect(action, &QAction::triggered, action, [item] { guarded([item] { choose(*item); }); });
            child->action_ = action;
        }
    }
    return bar;
}

} // namespace fw
