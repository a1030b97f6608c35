// The reference of the start-up benchmark: a bare Qt Widgets window of the
// main window's size, shown, then the same end as the program's.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1020, 733);
    window.show();
    bool mesure = false;
    const int fin = qEnvironmentVariableIntValue("AMBRELO_BENCH_QUIT_AFTER_SHOW_MS", &mesure);
    if (mesure)
        QTimer::singleShot(fin, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
