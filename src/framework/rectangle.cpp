/*
 * Draws the rectangle as two fills, the border colour over the whole widget and then the fill
 * colour inset by the border width, and passes each press to MouseDown, accepting the event only
 * when it answers true.
 */
#include "framework/rectangle.h"

#include "framework/guard.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace fw {

Rectangle::Rectangle(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void Rectangle::setFillColor(const QColor& colour)
{
    fill_ = colour;
    update();
}

void Rectangle::setBorderColor(const QColor& colour)
{
    border_ = colour;
    update();
}

void Rectangle::setBorderWidth(int width)
{
    borderWidth_ = std::max(0, width);
    update();
}

void Rectangle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The border shows only where the inset fill leaves it uncovered: a width of 3 on a 20 x 20
    // widget leaves a 14 x 14 fill.
    painter.fillRect(rect(), border_);
    painter.fillRect(rect().adjusted(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_), fill_);
}

void Rectangle::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const bool claimed = MouseDown && guarded([&] { return MouseDown(at.x(), at.y()); }, false);
    if (claimed)
        event->accept();
    else
        event->ignore(); // the window gets the click
}

} // namespace fw
