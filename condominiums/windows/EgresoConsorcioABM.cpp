/*
 * Edits a single expense of a condominium and hands it back without storing it. Inicializar fills
 * the boxes from a TGasto, AAceptarExecute lets the dialog close only when the amounts and the
 * rules agree, and the caller then collects the result with Gasto(). Inicializar must come first,
 * since Gasto() builds on the copy it keeps in m_gasto.
 */
#include "condominiums/windows/EgresoConsorcioABM.h"
#include "widgets/LargoTexto.h"
#include "widgets/Escritura.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>

namespace Reglas = EgresosConsorciosABM;

namespace {
TZupelFloatEdit *Monto(QWidget *padre)
{
    TZupelFloatEdit *e = CajaDeImporte(padre, true);
    e->SetDigits(2);
    e->SetMin(Reglas::MontoMinimo.ParteEntera());
    e->SetMax(Reglas::MontoMaximo.ParteEntera());
    return e;
}
// A blank amount counts as a default Currency, so an expense can be entered with only the boxes it
// needs.
Currency Leer(const TZupelFloatEdit *e) { return e->text().trimmed().isEmpty() ? Currency() : e->Importe(); }
}

TFEgresoConsorcioABM::TFEgresoConsorcioABM(QWidget *parent) : TFDialogoBase(parent)
{
    // Accepting hands the expense to the expenses window, which writes it.
    Escritura::NoEscribe(AAceptar);
    auto *f = new QFormLayout(Cuerpo());
    DTPFecha = new QDateEdit(QDate::currentDate(), Cuerpo());
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    EConcepto = new TZupelEdit(Cuerpo());
    EConcepto->SetPermiteNulo(false);
    LimitarTexto(EConcepto, QStringLiteral("CO_Egresos"), QStringLiteral("concepto"));
    EComunes = Monto(Cuerpo());
    EExtra = Monto(Cuerpo());
    EFondo = Monto(Cuerpo());
    EOtros = Monto(Cuerpo());
    CBExcluido = new QCheckBox(QStringLiteral("Excluir de la cobranza"), Cuerpo());
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    f->addRow(QStringLiteral("Concepto:"), EConcepto);
    f->addRow(QStringLiteral("Comunes:"), EComunes);
    f->addRow(QStringLiteral("Extra:"), EExtra);
    f->addRow(QStringLiteral("Fondo:"), EFondo);
    f->addRow(QStringLiteral("Otros:"), EOtros);
    f->addRow(CBExcluido);
}

void TFEgresoConsorcioABM::Inicializar(TModoEgresoConsorcioABM modo, const EgresosConsorciosABM::TGasto &gasto)
{
    m_gasto = gasto;
    const QString titulo = Reglas::Titulo(modo);
    setWindowTitle(titulo);
    SetTitulo(titulo);
    if (modo == TModoEgresoConsorcioABM::Alta) {
        // A new expense ignores the one passed in, so nothing of it can come back through Gasto().
        // The concept and amount boxes are not cleared, so this mode expects a freshly built
        // dialog.
        m_gasto = {};
        DTPFecha->setDate(QDate::currentDate());
        CBExcluido->setChecked(false);
        return;
    }
    // QDateEdit ignores an invalid date and would keep its previous one, so today is set
    // explicitly.
    DTPFecha->setDate(gasto.fecha.isValid() ? gasto.fecha : QDate::currentDate());
    EConcepto->setText(gasto.concepto);
    EComunes->SetImporte(gasto.comunes);
    EExtra->SetImporte(gasto.extra);
    EFondo->SetImporte(gasto.fondo);
    EOtros->SetImporte(gasto.otros);
    CBExcluido->setChecked(gasto.excluido);
}

EgresosConsorciosABM::TGasto TFEgresoConsorcioABM::Gasto() const
{
    // Copying m_gasto first preserves any member that has no box here.
    Reglas::TGasto g = m_gasto;
    g.fecha = DTPFecha->date();
    g.concepto = EConcepto->text().trimmed();
    g.comunes = Leer(EComunes);
    g.extra = Leer(EExtra);
    g.fondo = Leer(EFondo);
    g.otros = Leer(EOtros);
    g.excluido = CBExcluido->isChecked();
    return g;
}

void TFEgresoConsorcioABM::AAceptarExecute()
{
    for (TZupelFloatEdit *e : {EComunes, EExtra, EFondo, EOtros}) {
        // Blank amounts are skipped because Leer accepts them. The first rejected one gets the
        // focus and ends the check, so the user corrects one amount at a time.
        if (!e->text().trimmed().isEmpty() && !e->MotivoRechazo().isEmpty()) {
            MensajeAdvertencia(e->MotivoRechazo());
            e->setFocus();
            return;
        }
    }
    // The rules check the very values the caller will receive, and all their objections are shown
    // in one list.
    const QStringList faltas = Reglas::Validar(Gasto());
    if (!faltas.isEmpty()) {
        Mensajes::ListaErrores(faltas);
        return;
    }
    accept();
}
