#include "windows/CrearCuenta.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "base/Error.h"
#include "widgets/Mensajes.h"
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Fills a lookup from "SELECT id, name ..." and leaves nothing chosen.
void Llenar(QComboBox *combo, const QString &sql, const QString &parametro = {}, const QVariant &valor = {})
{
    const QSignalBlocker bloqueo(combo);
    combo->clear();
    TConsulta q(sql);
    if (!parametro.isEmpty()) q.Bind(parametro, valor);
    q.Exec();
    while (q.Next()) combo->addItem(q.Valor(1).toString(), q.Valor(0));
    combo->setCurrentIndex(-1);
}

int Elegido(const QComboBox *combo) { return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt(); }

void Elegir(QComboBox *combo, int id)
{
    const QSignalBlocker bloqueo(combo);
    combo->setCurrentIndex(combo->findData(id));
}
}

TFCrearCuenta::TFCrearCuenta(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Crear nueva cuenta"));
    SetTitulo(QStringLiteral("Nueva cuenta de acceso a Varentis"));
    AAceptar->setText(QStringLiteral("Crear "));
    auto *l = new QVBoxLayout(Cuerpo());
    l->addWidget(new QLabel(QStringLiteral("Por favor complete los datos requeridos para crear su nueva cuenta."), Cuerpo()));
    auto *form = new QFormLayout;
    MENombre = new QLineEdit(Cuerpo());
    MEInmobiliaria = new QLineEdit(Cuerpo());
    MEUser = new QLineEdit(Cuerpo());
    MEPass = new QLineEdit(Cuerpo());
    MEPass->setEchoMode(QLineEdit::Password);
    MEPass->setPlaceholderText(QStringLiteral("( mínimo 6 caracteres )"));
    DBMLPais = new QComboBox(Cuerpo());
    DBMLProvincia = new QComboBox(Cuerpo());
    DBMLLocalidades = new QComboBox(Cuerpo());
    form->addRow(QStringLiteral("Nombre:"), MENombre);
    form->addRow(QStringLiteral("Inmobiliaria:"), MEInmobiliaria);
    form->addRow(QStringLiteral("E-mail:"), MEUser);
    form->addRow(QStringLiteral("Contraseña :"), MEPass);
    form->addRow(QStringLiteral("País:"), DBMLPais);
    form->addRow(QStringLiteral("Provincia:"), DBMLProvincia);
    form->addRow(QStringLiteral("Localidad:"), DBMLLocalidades);
    l->addLayout(form);
    connect(DBMLPais, &QComboBox::currentIndexChanged, this, [this] { DBMLPaisClick(); });
    connect(DBMLProvincia, &QComboBox::currentIndexChanged, this, [this] { DBMLProvinciaClick(); });
    resize(460, 320);
}

void TFCrearCuenta::Inicializar()
{
    Llenar(DBMLPais, QStringLiteral("SELECT idPais, Nombre FROM Paises ORDER BY Nombre"));
    Elegir(DBMLPais, 1);
    AbrirProvincias();
    Elegir(DBMLProvincia, 1);
    AbrirLocalidades();
    Elegir(DBMLLocalidades, 73);
}

void TFCrearCuenta::AbrirProvincias()
{
    Llenar(DBMLProvincia, QStringLiteral("SELECT idProvincia, Nombre FROM Provincias WHERE idPais = :idPais ORDER BY Nombre"),
           QStringLiteral("idPais"), Elegido(DBMLPais));
}

void TFCrearCuenta::AbrirLocalidades()
{
    Llenar(DBMLLocalidades,
           QStringLiteral("SELECT idLocalidad, Nombre FROM Localidades WHERE idProvincia = :idProvincia ORDER BY Nombre"),
           QStringLiteral("idProvincia"), Elegido(DBMLProvincia));
}

void TFCrearCuenta::DBMLPaisClick()
{
    AbrirProvincias();
    AbrirLocalidades();
}

void TFCrearCuenta::DBMLProvinciaClick() { AbrirLocalidades(); }

Cuentas::TDatosCuenta TFCrearCuenta::Datos() const
{
    return {MENombre->text(), MEInmobiliaria->text(), MEUser->text(), MEPass->text(),
            Elegido(DBMLPais), Elegido(DBMLProvincia), Elegido(DBMLLocalidades)};
}

QString TFCrearCuenta::Email() const { return MEUser->text().trimmed(); }
QString TFCrearCuenta::Clave() const { return MEPass->text(); }

bool TFCrearCuenta::Validar() { return !MostrarErrores(Cuentas::ValidarAlta(Datos())); }

void TFCrearCuenta::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    try {
        if (!Validar()) return;
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
        return;
    }
    const Cuentas::TDatosCuenta datos = Datos();
    Cuentas::TCuentaCreada creada;
    if (!GuardarEnTransaccion([&] { creada = Cuentas::CrearCuenta(datos); })) return;
    // Signed up through the shared server's sign-up login: from now on the
    // installation works under the agency's own login.
    try {
        if (Cuentas::GuardarLoginEmpresa(creada) && DM) {
            DM->Desconectar();
            DM->Conectar();
        }
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
    }
    accept();
}
