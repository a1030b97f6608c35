#pragma once
// The tooltip window of a vaVavode button: a fresh one is made each time the
// pointer enters the button. It carries the button's text, an optional title
// with a title icon, optional text and back colours, and a plain or balloon
// form. It watches its button by itself: it pops up when the pointer rests
// over the button and hides when the pointer leaves or a button is pressed.

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class vaVavodeToolTip : public QWidget {
    Q_OBJECT
public:
    // Window styles of the tooltip.
    enum : int { TTS_ALWAYSTIP = 0x1, TTS_NOPREFIX = 0x2, TTS_BALLOON = 0x40 };

    vaVavodeToolTip(QWidget *tool, int windowStyle);
    ~vaVavodeToolTip() override;

    // Registers the tool (the button) with its text.
    void AddTool(const QString &text);
    // Title line and its icon (0 none, 1 information, 2 warning, 3 error).
    void SetTitle(int icon, const QString &title);
    void SetTipTextColor(quint32 colour);
    void SetTipBkColor(quint32 colour);

    int windowStyle() const { return m_windowStyle; }
    bool isBalloon() const { return (m_windowStyle & TTS_BALLOON) != 0; }
    QString text() const { return m_text; }
    bool hasTitle() const { return m_titleSet; }
    QString title() const { return m_title; }
    int titleIcon() const { return m_titleIcon; }
    // Colours in use: the set ones or the system tooltip colours.
    quint32 textColour() const;
    quint32 backColour() const;
    bool textColourSet() const { return m_textColourSet; }
    bool backColourSet() const { return m_backColourSet; }

    // Shows the tip now below the given global point (normally after the
    // pointer rested over the tool).
    void popUp(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QSize contentSize() const;

    QPointer<QWidget> m_tool;
    int m_windowStyle;
    QString m_text;
    bool m_titleSet = false;
    QString m_title;
    int m_titleIcon = 0;
    bool m_textColourSet = false;
    quint32 m_textColour = 0;
    bool m_backColourSet = false;
    quint32 m_backColour = 0;
    QTimer m_delay;
    QPoint m_lastPos;
};
