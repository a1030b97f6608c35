#pragma once
// The about panel of a vaVavode button: a child panel, hidden until the
// button's About shows it as a floating window. It shows the control's name,
// version, credit and address lines and a Close box; pressing a mouse button
// anywhere on it draws the box sunken, a click anywhere hides it.

#include <QImage>
#include <QWidget>

class vaVavodeAbout : public QWidget {
    Q_OBJECT
public:
    explicit vaVavodeAbout(QWidget *parent);

    // Panel size in pixels (5655 x 2175 twips).
    static constexpr int kWidth = 377;
    static constexpr int kHeight = 145;

    bool closeBoxSunken() const { return m_sunken; }
    // What the panel shows.
    QImage render() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void drawCloseBox(QImage &dc, bool sunken) const;

    bool m_sunken = false;
    bool m_pressed = false;
};
