#pragma once

#include <QPointer>
#include <QStringList>
#include <QTabWidget>
#include <vector>

namespace fw {

// A tab panel: a row of tabs over a framed area. Its pages hold no widgets of their own: the window's
// controls stay where the window placed them (positions in the window's content area), and each control
// given to a page is shown only while that page's tab is selected. Switching tabs runs no code of the
// window. A new panel shows its first tab.
class TabPanel : public QTabWidget {
    Q_OBJECT
public:
    explicit TabPanel(const QStringList& captions = {}, QWidget* parent = nullptr);

    // Adds a tab after the last one.
    void Append(const QString& caption);
    int PanelCount() const { return count(); }
    QString Caption(int page) const { return tabText(page); }

    // The selected tab, counted from 0.
    int Value() const { return currentIndex(); }
    // Selects a tab; a page outside the panel raises OutOfBoundsError.
    void setValue(int page);

    // Puts a control on a page (counted from 0): it is shown while that page is selected and hidden
    // otherwise. A control the window hid itself stays hidden when its page comes back.
    void addToPage(QWidget* control, int page);
    // The page a control lies on, or -1 when it lies on none of this panel's pages.
    int pageOf(const QWidget* control) const;

private:
    struct Member {
        QPointer<QWidget> control;
        int page;
        bool hiddenByPanel; // hidden because another page is selected
    };
    void showPage(int page);

    std::vector<Member> members_;
};

} // namespace fw
