/*
 * Edits one unit in memory: Inicializar keeps a copy of the unit and fills the fields, Unidad
 * rebuilds a unit from that copy plus the fields, and AAceptarExecute validates the result before
 * closing. Inicializar has to run before the dialog is shown, because it sets the coefficient's
 * digits and the copy that Unidad starts from. The caller reads Unidad after acceptance.
 */
#include "condominiums/windows/UnidadFuncionalABM.h"
#include "clients/windows/CampoPersona.h"
#include "base/Funciones.h"
#include "widgets/LargoTexto.h"
#include "widgets/Escritura.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {
// Upper limit of both numeric fields; it fits in an int, which the cast of the order in Unidad
// relies on.
constexpr double Tope = 999999999;
}

TFUnidadFuncionalABM::TFUnidadFuncionalABM(QWidget *parent) : TFDialogoBase(parent)
{
    // Accepting only hands the unit to the condominium dialog.
    Escritura::NoEscribe(AAceptar);
    auto *v = new QVBoxLayout(Cuerpo());
    auto *f = new QFormLayout;
    EOrden = new TZupelFloatEdit(Cuerpo());
    EOrden->SetDigits(0);
    EOrden->SetMin(0);
    EOrden->SetMax(Tope);
    ECoeficiente = new TZupelFloatEdit(Cuerpo());
    ECoeficiente->SetMin(0);
    ECoeficiente->SetMax(Tope);
    EUbicacion = new TZupelEdit(Cuerpo());
    EUbicacion->SetPermiteNulo(false);
    LimitarTexto(EUbicacion, QStringLiteral("CO_UnidadFuncional"), QStringLiteral("ubicacion"));
    f->addRow(QStringLiteral("Orden:"), EOrden);
    f->addRow(QStringLiteral("Ubicación:"), EUbicacion);
    f->addRow(QStringLiteral("Coeficiente:"), ECoeficiente);
    v->addLayout(f);
    auto *g = new QGroupBox(QStringLiteral("Propietario:"), Cuerpo());
    auto *vg = new QVBoxLayout(g);
    Propietario = new TCampoPersona(g);
    Propietario->SetTitulo(QStringLiteral("Buscar Persona"));
    Propietario->SetTipoPersona(QStringLiteral("ALL"));
    Propietario->SetAtajo(Qt::Key_F4);
    Propietario->MostrarDireccion(true);
    vg->addWidget(Propietario);
    v->addWidget(g);
}

void TFUnidadFuncionalABM::Inicializar(TModoUnidadFuncionalABM modo, const ConsorcioABM::TUnidad &unidad, int decimales)
{
    m_modo = modo;
    // The whole unit is kept so that values without a field in this dialog come back unchanged
    // from Unidad.
    m_unidad = unidad;
    // A coefficient keeps every decimal it is stored with, whatever the
    // condominium shows at least.
    ECoeficiente->SetDigits(ConsorcioABM::DecimalesCoeficiente(modo == TModoUnidadFuncionalABM::Alta ? Currency() : unidad.coeficiente, decimales));
    // A new unit gets no order number here; the caller supplies one through SetNumero.
    if (modo == TModoUnidadFuncionalABM::Alta) {
        SetTitulo(QStringLiteral("Nueva Unidad Funcional"));
        setWindowTitle(QStringLiteral("Nueva Unidad Funcional"));
        ECoeficiente->SetImporte(Currency());
        return;
    }
    SetTitulo(QStringLiteral("Modificación de la Unidad Funcional"));
    setWindowTitle(QStringLiteral("Modificación de la Unidad Funcional"));
    SetNumero(unidad.numero);
    EUbicacion->setText(unidad.ubicacion);
    ECoeficiente->SetImporte(unidad.coeficiente);
    // Without an owner the picker is left as it was built, and Unidad reads the id back from it.
    if (unidad.idPropietario > 0) Propietario->SetIdPersona(unidad.idPropietario);
}

void TFUnidadFuncionalABM::SetNumero(int numero) { EOrden->setText(QString::number(numero)); }

ConsorcioABM::TUnidad TFUnidadFuncionalABM::Unidad() const
{
    ConsorcioABM::TUnidad u = m_unidad;
    // An empty order becomes 0, which leaves the verdict to ValidarUnidad.
    u.numero = EOrden->text().trimmed().isEmpty() ? 0 : int(EOrden->Importe().ParteEntera());
    u.ubicacion = EUbicacion->text().trimmed();
    u.coeficiente = ECoeficiente->text().trimmed().isEmpty() ? Currency() : ECoeficiente->Importe();
    u.idPropietario = Propietario->IdPersona();
    // The name is cleared when there is no owner, otherwise the one in the copied unit would
    // survive the removal.
    u.propietario = u.idPropietario > 0 ? Propietario->Persona().Nombre : QString();
    return u;
}

void TFUnidadFuncionalABM::AAceptarExecute()
{
    // Rejected text is caught first because Unidad would read an amount from it. An empty field
    // passes, since Unidad turns it into zero. Only the first rejection is shown, with the focus
    // on its field.
    for (TZupelFloatEdit *e : {EOrden, ECoeficiente}) {
        if (!e->text().trimmed().isEmpty() && !e->MotivoRechazo().isEmpty()) {
            MensajeAdvertencia(e->MotivoRechazo());
            e->setFocus();
            return;
        }
    }
    // Unlike the loop above, these faults are gathered and shown together, and the dialog stays
    // open.
    const QStringList faltas = ConsorcioABM::ValidarUnidad(Unidad());
    if (!faltas.isEmpty()) {
        Mensajes::ListaErrores(faltas);
        return;
    }
    accept();
}
