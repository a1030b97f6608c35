#pragma once
// Twips controls for drawings made of simple pieces (the paper-model
// editor's previews): an outlined shape, a line and a bordered label. Like
// the other twips controls they keep their place in twips and convert to
// pixels only when they place themselves.

#include "widgets/TwipsControls.h"

#include <QLineF>

// An outlined rectangle or ellipse, optionally filled, optionally showing a
// picture stretched to its size.
class ShapeControl : public TwipsControl {
    Q_OBJECT
public:
    enum class Form { Rectangle, Ellipse };
    explicit ShapeControl(QWidget *parent = nullptr, Form form = Form::Rectangle);

    Form form() const { return m_form; }
    QColor BorderColor() const { return m_border; }
    void setBorderColor(const QColor &colour);
    // A fill of alpha 0 leaves the inside transparent.
    QColor FillColor() const { return m_fill; }
    void setFillColor(const QColor &colour);
    void setPicture(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Form m_form;
    QColor m_border = Qt::black;
    QColor m_fill = Qt::transparent;
    QImage m_picture;
};

// A straight line between two points of its parent, in twips. The control
// covers the line's bounding box and lets clicks through.
class LineControl : public TwipsControl {
    Q_OBJECT
public:
    explicit LineControl(QWidget *parent = nullptr);

    QLineF line() const { return m_line; }
    void setLine(const QLineF &twips);
    QColor BorderColor() const { return m_colour; }
    void setBorderColor(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineF m_line;
    QColor m_colour = Qt::black;
};

// Static text on its back colour with a thin border.
class BorderedLabel : public TwipsControl {
    Q_OBJECT
public:
    explicit BorderedLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
