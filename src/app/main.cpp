#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("TELVA Dalmix 3"));
    window.resize(1024, 700);
    window.show();
    return application.exec();
}
