#pragma once

#include <QTabWidget>
#include <vector>

namespace fw {

// A tab panel whose pages hold controls placed by the window at window positions. A control bound to a
// page is a control of the window that shows only while its page is the panel's value; pages count
// from 0.
class HelpTabs : public QTabWidget {
    Q_OBJECT
public:
    explicit HelpTabs(const QStringList& captions, QWidget* parent = nullptr);
    int Value() const { return currentIndex(); }
    void setValue(int page) { setCurrentIndex(page); }
    // Binds a control of the window to a page; it is shown only while that page is selected.
    void bindToPage(QWidget* control, int page);

private:
    void showPage(int page);
    struct Bound {
        QWidget* control;
        int page;
    };
    std::vector<Bound> bound_;
};

} // namespace fw
