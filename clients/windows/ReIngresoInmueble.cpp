/*
 * Takes a property code, a date and remarks, and asks the rules to re-enter that property. The
 * code is resolved to an id when its field is left, or at once through SetCodigoInmueble, and the
 * accept step works with that id rather than the text. An id of 0 means that no property is
 * chosen.
 */
#include "clients/windows/ReIngresoInmueble.h"
#include "base/Error.h"
#include "widgets/LargoTexto.h"
#include "widgets/ZupelControles.h"
#include "clients/rules/BuscarInmueble.h"
#include "clients/rules/Inmueble.h"
#include "clients/rules/ReIngresoInmueble.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>

namespace {
const QString SinInmueble = QStringLiteral("...........................");
}

TFReIngresoInmueble::TFReIngresoInmueble(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Re ingreso de inmueble"));
    auto *f = new QFormLayout(Cuerpo());
    ECodigoInm = new TZupelEdit(Cuerpo());
    ECodigoInm->setMaxLength(6);
    ECodigoInm->SetPermiteNulo(false);
    f->addRow(QStringLiteral("Inmueble:"), ECodigoInm);
    LDescripcion = new QLabel(SinInmueble, Cuerpo());
    f->addRow(QString(), LDescripcion);
    DTPFecha = new QDateEdit(QDate::currentDate(), Cuerpo());
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    MObs = new TZupelMemo(Cuerpo());
    LimitarTexto(MObs, QStringLiteral("ReingresosDeInmuebles"), QStringLiteral("obs"));
    f->addRow(QStringLiteral("Observaciones:"), MObs);
    CBEliminarOperaciones = new QCheckBox(QStringLiteral("Eliminar las operaciones actuales del inmueble"), Cuerpo());
    f->addRow(QString(), CBEliminarOperaciones);
    connect(ECodigoInm, &QLineEdit::editingFinished, this, &TFReIngresoInmueble::ECodigoInmExit);
    resize(460, 300);
}

void TFReIngresoInmueble::SetCodigoInmueble(const QString &codigo)
{
    // Setting the text from code does not emit editingFinished, so the lookup is called by hand.
    ECodigoInm->setText(codigo);
    ECodigoInmExit();
}

void TFReIngresoInmueble::Limpiar()
{
    m_idInmueble = 0;
    ECodigoInm->clear();
    LDescripcion->setText(SinInmueble);
}

void TFReIngresoInmueble::ECodigoInmExit()
{
    const QString codigo = ECodigoInm->text().trimmed();
    if (codigo.isEmpty()) {
        Limpiar();
        return;
    }
    try {
        const int id = BuscarInmueble::BuscarPorCodigo(codigo, -1, u'X', -1).idInmueble;
        if (id == 0) {
            // The field is cleared before the message appears. The message box takes the focus,
            // which can emit editingFinished again; that nested call then finds an empty code and
            // returns without a second message.
            Limpiar();
            MensajeInformacion(QStringLiteral("No se encontró un inmueble con el código %1.").arg(codigo));
            return;
        }
        TInmueble i;
        i.Cargar(id);
        // The id is taken over after loading succeeds. If loading raises EZupel, the handler below
        // resets the id to 0 together with both texts.
        m_idInmueble = id;
        // The typed code is replaced by the one the loaded property reports.
        ECodigoInm->setText(i.GetCodigo());
        LDescripcion->setText(i.GetDescripcionInterna());
    } catch (const EZupel &e) {
        Limpiar();
        MensajeAdvertencia(e.Mensaje());
    }
}

void TFReIngresoInmueble::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // Both are tested because the text can be empty while the id of an earlier lookup is still
    // held.
    if (ECodigoInm->text().trimmed().isEmpty() || m_idInmueble == 0) {
        MensajeInformacion(QStringLiteral("Debe indicar el inmueble a Re ingresar."));
        return;
    }
    if (!Confirmar(QStringLiteral("¿Realmente desea RE INGRESAR el inmueble a su cartera de inmuebles disponibles?"))) return;
    try {
        ReIngresoInmueble::ReIngresar(m_idInmueble, DTPFecha->date(), MObs->toPlainText(), CBEliminarOperaciones->isChecked());
    } catch (const EZupel &e) {
        // After a failure the dialog stays open with its data, so the user can correct it or try
        // again.
        MensajeAdvertencia(QStringLiteral("No se pudo realizar la operación.\n") + e.Mensaje());
        return;
    }
    accept();
}
