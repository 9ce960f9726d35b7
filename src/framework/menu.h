#pragma once

#include <QAction>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

namespace fw {

// A menu, or an item of a menu. Items are built as plain values and appended; the menu bar turns the
// tree into Qt menus when a window installs it.
class MenuItem {
public:
    enum class Kind { Plain, Quit, About, Preferences };

    explicit MenuItem(Kind kind = Kind::Plain) : kind_(kind) {}
    virtual ~MenuItem() = default;
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    QString Name;
    QString Text;     // "-" makes a separator; "&" marks the access key
    QString Shortcut; // "Cmd+Shift+H": Cmd stands for the platform's command modifier (Ctrl here)
    bool AutoEnabled = true;
    bool Visible = true;

    Kind kind() const { return kind_; }
    bool isSeparator() const { return Text == QLatin1String("-"); }

    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    void Append(std::unique_ptr<MenuItem> item);
    // The child of that name, or nullptr.
    MenuItem* Child(const QString& name) const;
    int Count() const { return static_cast<int>(children_.size()); }
    MenuItem* Item(int index) const; // 0-based; throws OutOfBoundsError

    QAction* action() const { return action_; } // the Qt action, once the bar is installed

    // The key sequence text Qt understands ("Ctrl+Shift+H").
    static QString qtShortcut(const QString& shortcut);

protected:
    friend class MenuBar;
    std::vector<std::unique_ptr<MenuItem>> children_;

private:
    Kind kind_;
    bool enabled_ = true;
    QPointer<QAction> action_;
};

// The menu bar: a MenuItem whose children are the menus. Choosing an item runs the application's
// handler bound to the item's name; a Quit item asks the application to quit; an item without a
// handler is passed to the focused text field (Undo, Cut, Copy, Paste, Clear, Select All).
class MenuBar : public MenuItem {
public:
    MenuBar() = default;
    // Builds the Qt menu bar for a window (the bar's shortcuts work application-wide).
    QMenuBar* createWidget(QWidget* parent);

    // Runs what choosing the item does; nothing while a long loop runs. Tests call it to choose a command.
    static void choose(MenuItem& item);
};

} // namespace fw
