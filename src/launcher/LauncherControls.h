#pragma once
// The launcher's plain panels and its rich-text box.
//
// Panneau: a caption panel placed in twips. It may fill itself with a
// translucent colour and a thin bevel, draws "CR LF" (or a lone CR) in its
// caption as a line break, and reports the pointer entering and leaving it,
// presses, moves, releases and clicks.
//
// RichTextBox: a read-only text box fed with the rich-text subset of
// RtfReader.h; TextRTF gives back the source it was given.

#include "platform/Twips.h"
#include "widgets/Polices.h"

#include <QColor>
#include <QLabel>
#include <QPointF>
#include <QTextEdit>

namespace lanceva {

class Panneau : public QLabel {
    Q_OBJECT
public:
    explicit Panneau(QWidget *parent, const QString &name, const platform::TwipsRect &rect);

    void setCaption(const QString &caption);
    QString Caption() const { return m_caption; }
    // Translucent fill and bevel; an invalid colour draws neither.
    void setFond(const QColor &fill) { m_fill = fill; update(); }
    void setTextColour(const QColor &colour);
    QColor textColour() const;
    void setUnderline(bool on);

signals:
    void entered();
    void left();
    // Positions in the panel, in pixels; global positions in screen pixels.
    void pressed(QPointF local, QPointF global);
    void moved(QPointF local, QPointF global);
    void released(QPointF local, QPointF global);
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_caption;
    QColor m_fill;
    bool m_pressInside = false;
};

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent, const platform::TwipsRect &rect);

    void setTextRTF(const QString &source);
    QString TextRTF() const { return m_source; }
    void setBackColour(const QColor &colour);

private:
    QString m_source;
};

} // namespace lanceva
