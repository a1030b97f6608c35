// The reference of the start-up benchmark: a bare Qt Widgets window of the
// main window's size whose label draws a line of text (so that it pays the
// font set-up once, as any window with text does), shown, then the same end
// as the program's.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1020, 733);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Une fenêtre Qt nue, de la taille de la fenêtre principale")));
    window.show();
    bool mesure = false;
    const int fin = qEnvironmentVariableIntValue("AMBRELO_BENCH_QUIT_AFTER_SHOW_MS", &mesure);
    if (mesure)
        QTimer::singleShot(fin, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
