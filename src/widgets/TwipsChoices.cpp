#include "TwipsChoices.h"

#include "CaptionContrast.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

SSChoice::SSChoice(bool radio, QWidget *parent) : TwipsControl(parent), m_radio(radio)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
}

void SSChoice::setValue(bool value)
{
    if (m_value == value)
        return;
    m_value = value;
    update();
    emit ValueChanged(Index());
}

void SSChoice::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    const int side = std::min(height(), style()->pixelMetric(m_radio ? QStyle::PM_ExclusiveIndicatorWidth
                                                                    : QStyle::PM_IndicatorWidth, &opt, this));
    opt.rect = QRect(0, (height() - side) / 2, side, side);
    // The mark (tick or dot) lies on the indicator's own light ground: it
    // takes the style's ink, enabled or disabled, never the caption's colour.
    // A light caption on a dark dialog would otherwise give a ticked choice
    // the grey mark of one that cannot be made.
    const QPalette standard = QApplication::palette(this);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        opt.palette.setColor(group, QPalette::Text, standard.color(group, QPalette::Text));
    opt.state |= m_value ? QStyle::State_On : QStyle::State_Off;
    if (m_hot)
        opt.state |= QStyle::State_MouseOver;
    if (m_pressed)
        opt.state |= QStyle::State_Sunken;
    style()->drawPrimitive(m_radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &opt, &p,
                           this);
    const QRect zone = rect().adjusted(side + 5, 0, 0, 0);
    // A choice that cannot be made (itself or through its container) writes
    // its caption greyed, still readable on what lies behind it.
    const QColor colour = isEnabled() ? ForeColor() : widgets::greyedCaptionColour(ForeColor(), widgets::colourBehind(this));
    // A caption too long for one line wraps when the control is tall enough
    // for two, rather than losing its end.
    const QFontMetrics fm(font());
    if (fm.horizontalAdvance(Caption()) > zone.width() && zone.height() >= 2 * fm.height()) {
        p.setFont(font());
        p.setPen(colour);
        p.drawText(zone, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, Caption());
        return;
    }
    drawCaption(p, zone, colour);
}

void SSChoice::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
    TwipsControl::mousePressEvent(event);
}

void SSChoice::mouseReleaseEvent(QMouseEvent *event)
{
    const bool clic = event->button() == Qt::LeftButton && m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    update();
    if (clic) {
        cliquer();
        emit Click(Index());
    }
    TwipsControl::mouseReleaseEvent(event);
}

void SSChoice::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        cliquer();
        emit Click(Index());
        return;
    }
    TwipsControl::keyPressEvent(event);
}

void SSChoice::enterEvent(QEnterEvent *event)
{
    m_hot = true;
    update();
    TwipsControl::enterEvent(event);
}

void SSChoice::leaveEvent(QEvent *event)
{
    m_hot = false;
    update();
    TwipsControl::leaveEvent(event);
}

SSOption::SSOption(QWidget *parent) : SSChoice(true, parent) {}

void SSOption::setValue(bool value)
{
    // The others of the group are cleared first, so that a handler run by this
    // option's change sees the group as it ends up.
    if (value && parentWidget()) {
        for (SSOption *other : parentWidget()->findChildren<SSOption *>(Qt::FindDirectChildrenOnly)) {
            if (other != this)
                other->SSChoice::setValue(false);
        }
    }
    SSChoice::setValue(value);
}

void SSOption::cliquer() { setValue(true); }

SSCheck::SSCheck(QWidget *parent) : SSChoice(false, parent) {}

void SSCheck::cliquer() { setValue(!Value()); }
