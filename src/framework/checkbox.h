#pragma once

#include <QCheckBox>
#include <QRadioButton>

namespace fw {

// A check box with its caption.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption = {}, QWidget* parent = nullptr) : QCheckBox(caption, parent) {}
    bool Value() const { return isChecked(); }
    void setValue(bool ticked) { setChecked(ticked); }
    QString Caption() const { return text(); }
};

// A radio button with its caption. The radio buttons of one window form one group: selecting one
// clears the one that was selected, so a button is cleared by selecting another.
class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioButton(const QString& caption = {}, QWidget* parent = nullptr) : QRadioButton(caption, parent)
    {
        setAutoExclusive(true);
    }
    bool Value() const { return isChecked(); }
    void setValue(bool selected) { setChecked(selected); }
    QString Caption() const { return text(); }
};

} // namespace fw
