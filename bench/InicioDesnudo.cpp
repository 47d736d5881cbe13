// The bare side of the start benchmark, linked with Qt Widgets alone (none
// of the program's libraries): with no argument a process that only creates
// the application object; with "--dialogo" a dialog with the login's kind of
// widgets (a banner, three boxes, a remembered-password tick and two
// buttons) that ends the process at its first paint.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <cstdlib>
#include <cstring>

namespace {
struct TDialogo : QDialog {
    void paintEvent(QPaintEvent *e) override
    {
        QDialog::paintEvent(e);
        std::_Exit(0);
    }
};
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2 || std::strcmp(argv[1], "--dialogo") != 0) return 0;
    TDialogo d;
    auto *f = new QFormLayout(&d);
    auto *banner = new QLabel;
    banner->setPixmap(QPixmap(400, 80));
    f->addRow(banner);
    auto *empresa = new QComboBox;
    empresa->addItems({QStringLiteral("Agencia 1"), QStringLiteral("Agencia 2")});
    f->addRow(QStringLiteral("Empresa"), empresa);
    f->addRow(QStringLiteral("Usuario"), new QLineEdit);
    auto *clave = new QLineEdit;
    clave->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Contraseña"), clave);
    f->addRow(new QCheckBox(QStringLiteral("Recordar contraseña")));
    f->addRow(new QPushButton(QStringLiteral("Aceptar")), new QPushButton(QStringLiteral("Cancelar")));
    d.show();
    return app.exec();
}
