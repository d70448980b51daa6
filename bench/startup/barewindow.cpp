// The yardstick for the program's start-up: a bare Qt Widgets window of the
// main window's size with a few buttons and a label, shown at once. What the
// program takes beyond this is its own start-up.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(844, 614);
    auto *label = new QLabel(QStringLiteral("A bare window"), &window);
    label->move(24, 24);
    const char *captions[] = {"One", "Two", "Three", "Quit"};
    int top = 80;
    for (const char *caption : captions) {
        auto *button = new QPushButton(QString::fromLatin1(caption), &window);
        button->setGeometry(24, top, 200, 40);
        top += 56;
    }
    window.show();
    return application.exec();
}
