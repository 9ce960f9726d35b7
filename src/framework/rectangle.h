#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

namespace fw {

// A filled rectangle with a border, such as a colour swatch. MouseDown gets the position of a press
// within the rectangle and answers whether it claimed the click; a click it does not claim goes on to
// the window.
class Rectangle : public QWidget {
    Q_OBJECT
public:
    explicit Rectangle(QWidget* parent = nullptr);
    std::function<bool(int x, int y)> MouseDown;

    QColor FillColor() const { return fill_; }
    void setFillColor(const QColor& colour);
    QColor BorderColor() const { return border_; }
    void setBorderColor(const QColor& colour);
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor fill_{Qt::white};
    QColor border_{Qt::black};
    int borderWidth_ = 1;
};

} // namespace fw
