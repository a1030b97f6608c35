#pragma once
// An empty page of the main window, standing where a page of its own will
// come: the page background and its title band with the page's name.

#include <QString>
#include <QWidget>

class PagePlaceholder : public QWidget {
    Q_OBJECT
public:
    // titleEntry: the entry of TabTraduction that names the page (-1: none).
    PagePlaceholder(const QString &name, int titleEntry, QWidget *parent = nullptr);

    int titleEntry() const { return m_titleEntry; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_titleEntry;
};
