/*
 * Collects the data for a new agency account and creates it in one transaction. Country, province
 * and locality form a chain: each list is loaded from the choice in the one above, and a user's
 * change reloads those below. Code that fills or sets a list does so with its signals blocked, so
 * it must reload the lower lists itself. After the account is stored, the installation may switch
 * to the agency's own database login before the dialog closes as accepted.
 */
#include "windows/CrearCuenta.h"
#include "widgets/CombosCatalogo.h"
#include "db/DM.h"
#include "base/Error.h"
#include "db/DM.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include "windows/AgregarUbicacion.h"
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Shows a list with nothing chosen (and painted as missing), quietly.
void Llenar(QComboBox *combo, const TOpciones &opciones)
{
    // Without the blocker, filling the list would emit currentIndexChanged and reload the lower
    // lists halfway through. It also silences the painting connected in Lista(), so the colour is
    // set by hand.
    const QSignalBlocker bloqueo(combo);
    LlenarCombo(combo, opciones, {}, TEleccionCombo::Ninguna);
    ColorControl::Pintar(combo, ColorControl::Faltante);
}

// Nothing chosen gives 0, which the callers pass on as the id of the parent or of the field.
int Elegido(const QComboBox *combo) { return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt(); }

void Elegir(QComboBox *combo, int id)
{
    const QSignalBlocker bloqueo(combo);
    // findData() gives -1 for an id that is not in the list; that clears the choice, and the next
    // line paints the combo as missing.
    combo->setCurrentIndex(combo->findData(id));
    ColorControl::Pintar(combo, combo->currentIndex() < 0 ? ColorControl::Faltante : ColorControl::Inactivo);
}

// Every field of the form is required: red while it is empty.
TZupelEdit *Requerido(QWidget *padre)
{
    auto *e = new TZupelEdit(padre);
    e->setMaxLength(Cuentas::LargoMaximo);
    e->SetPermiteNulo(false);
    return e;
}

QComboBox *Lista(QWidget *padre)
{
    auto *c = new QComboBox(padre);
    ColorControl::Pintar(c, ColorControl::Faltante);
    // Repaints when the user chooses; changes made under a signal blocker do not get here.
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [c](int i) {
        ColorControl::Pintar(c, i < 0 ? ColorControl::Faltante : ColorControl::Inactivo);
    });
    return c;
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
    MENombre = Requerido(Cuerpo());
    MEInmobiliaria = Requerido(Cuerpo());
    MEUser = Requerido(Cuerpo());
    MEPass = Requerido(Cuerpo());
    MEPass->setEchoMode(QLineEdit::Password);
    MEPass->setPlaceholderText(QStringLiteral("( mínimo 6 caracteres )"));
    DBMLPais = Lista(Cuerpo());
    DBMLProvincia = Lista(Cuerpo());
    DBMLLocalidades = Lista(Cuerpo());
    BNuevaLocalidad = new QToolButton(Cuerpo());
    BNuevaLocalidad->setText(QStringLiteral("+"));
    BNuevaLocalidad->setToolTip(QStringLiteral("Agregar una localidad que no está en la lista"));
    auto *localidad = new QHBoxLayout;
    localidad->addWidget(DBMLLocalidades, 1);
    localidad->addWidget(BNuevaLocalidad);
    form->addRow(QStringLiteral("Nombre:"), MENombre);
    form->addRow(QStringLiteral("Inmobiliaria:"), MEInmobiliaria);
    form->addRow(QStringLiteral("E-mail:"), MEUser);
    form->addRow(QStringLiteral("Contraseña :"), MEPass);
    form->addRow(QStringLiteral("País:"), DBMLPais);
    form->addRow(QStringLiteral("Provincia:"), DBMLProvincia);
    form->addRow(QStringLiteral("Localidad:"), localidad);
    l->addLayout(form);
    connect(DBMLPais, &QComboBox::currentIndexChanged, this, [this] { DBMLPaisClick(); });
    connect(DBMLProvincia, &QComboBox::currentIndexChanged, this, [this] { DBMLProvinciaClick(); });
    connect(BNuevaLocalidad, &QToolButton::clicked, this, [this] { BNuevaLocalidadClick(); });
    resize(460, 320);
}

// Runs from the top down, because each list is loaded from the choice above it. Elegir() emits
// nothing, so the two Abrir calls cannot be left to the signals.
void TFCrearCuenta::Inicializar()
{
    Llenar(DBMLPais, Catalogos::Paises());
    Elegir(DBMLPais, 1);
    AbrirProvincias();
    Elegir(DBMLProvincia, 1);
    AbrirLocalidades();
    Elegir(DBMLLocalidades, 73);
    // Where that locality is not on file, the province's main city (the
    // first the province was given) stands in: the form opens complete.
    if (DBMLLocalidades->currentIndex() < 0 && DBMLLocalidades->count() > 0) {
        // Takes the lowest id as the first one given: with 90, 75 and 81 in the list, 75 is
        // chosen, whatever the order shown.
        int primera = DBMLLocalidades->itemData(0).toInt();
        for (int i = 1; i < DBMLLocalidades->count(); ++i) primera = std::min(primera, DBMLLocalidades->itemData(i).toInt());
        Elegir(DBMLLocalidades, primera);
    }
}

void TFCrearCuenta::AbrirProvincias()
{
    Llenar(DBMLProvincia, Catalogos::Provincias(Elegido(DBMLPais)));
}

void TFCrearCuenta::AbrirLocalidades()
{
    Llenar(DBMLLocalidades, Catalogos::Localidades(Elegido(DBMLProvincia)));
}

// Reloading the provinces leaves none chosen, so the localities are then asked for with province 0
// and not with the former one.
void TFCrearCuenta::DBMLPaisClick()
{
    AbrirProvincias();
    AbrirLocalidades();
}

void TFCrearCuenta::DBMLProvinciaClick() { AbrirLocalidades(); }

void TFCrearCuenta::BNuevaLocalidadClick()
{
    if (!DM) return;
    bool ok = false;
    int id = -1;
    AgregarLocalidad(*DM, Elegido(DBMLProvincia), ok, id);
    if (!ok) return;
    // The list was loaded before the new locality existed, so it is read again before the id is
    // looked up in it.
    AbrirLocalidades();
    Elegir(DBMLLocalidades, id);
}

Cuentas::TDatosCuenta TFCrearCuenta::Datos() const
{
    // Filled by position: the first four values are all strings and the last three all ids, so a
    // swap would compile. Keep the order of the fields of TDatosCuenta.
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
        // Validation is inside the try because it can throw as well as find errors; either way the
        // form stays open with its data.
        if (!Validar()) return;
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
        return;
    }
    const Cuentas::TDatosCuenta datos = Datos();
    Cuentas::TCuentaCreada creada;
    // The lambda fills creada, which is used once the transaction has succeeded. If it fails, the
    // form stays open.
    if (!GuardarEnTransaccion([&] { creada = Cuentas::CrearCuenta(datos); })) return;
    // Signed up through the shared server's sign-up login: from now on the
    // installation works under the agency's own login.
    try {
        // The account is already stored here, so a failure is shown but the dialog still accepts;
        // staying open would invite the user to create it twice. The login is saved even when DM
        // is null, which only skips the reconnection.
        if (Cuentas::GuardarLoginEmpresa(creada) && DM) {
            // An open connection keeps the login it was made with, so it is closed and opened
            // again.
            DM->Desconectar();
            DM->Conectar();
        }
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
    }
    accept();
}
