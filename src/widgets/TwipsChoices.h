#pragma once
// The choice controls of the editor pages, placed in twips like the other
// page controls (TwipsControls.h):
//  - SSOption: an option button; choosing one clears the other options of
//    the same container.
//  - SSCheck: a check box.
// A disabled one writes its caption greyed (CaptionContrast.h), so that a
// choice that cannot be made never looks like one that can. The caption's
// colour (ForeColor) is the caption's alone: the tick or dot keeps the
// program's standard colours, so that a choice that can be made looks usable
// on any ground.
// Both raise Click(index) when the user changes them. ValueChanged(index) is
// raised on every real change of Value, whether a click or the program made
// it: a page whose handlers must also run when it restores a value from code
// connects to it instead of Click.

#include "widgets/TwipsControls.h"

class SSChoice : public TwipsControl {
    Q_OBJECT
public:
    bool Value() const { return m_value; }
    virtual void setValue(bool value);

Q_SIGNALS:
    // Raised after a click has changed Value; carries the array index.
    void Click(int index);
    // Raised after any change of Value (user or program); carries the array
    // index. Setting the value it already has raises nothing.
    void ValueChanged(int index);

protected:
    explicit SSChoice(bool radio, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(class QMouseEvent *event) override;
    void mouseReleaseEvent(class QMouseEvent *event) override;
    void enterEvent(class QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(class QKeyEvent *event) override;
    // What a click does to Value.
    virtual void cliquer() = 0;

private:
    bool m_radio;
    bool m_value = false;
    bool m_pressed = false;
    bool m_hot = false;
};

class SSOption : public SSChoice {
    Q_OBJECT
public:
    explicit SSOption(QWidget *parent = nullptr);
    // True clears the other options of the same container.
    void setValue(bool value) override;

protected:
    void cliquer() override;
};

class SSCheck : public SSChoice {
    Q_OBJECT
public:
    explicit SSCheck(QWidget *parent = nullptr);

protected:
    void cliquer() override;
};
