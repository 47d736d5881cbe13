/*
 * Edits one follow-up of a person in memory: date, state and detail text. Inicializar must run
 * before exec; it fills the fields from a row of column values and locks them in mode 'D'. After
 * acceptance the caller reads the values back through Fecha, Detalle and IdEstado, since nothing
 * is written here. The character counter is driven by key presses, while the length limit is
 * applied on text changes.
 */
#include "clients/windows/SeguimientoDePersonaABM.h"
#include "base/Funciones.h"
#include "widgets/ZupelControles.h"
#include "clients/rules/SeguimientoDePersonaABM.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>

namespace Reglas = SeguimientoDePersonaABM;

TFSeguimientoDePersonaABM::TFSeguimientoDePersonaABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *f = new QFormLayout(Cuerpo());
    DTPFecha = new QDateEdit(Cuerpo());
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    LPersona = new QLabel(Cuerpo());
    f->addRow(QStringLiteral("Persona:"), LPersona);
    CBEstado = new QComboBox(Cuerpo());
    // The state's id is stored as item data, so selecting and reading work by id and do not depend
    // on the list order.
    for (const auto &e : Reglas::Estados()) CBEstado->addItem(e.descripcion, e.id);
    f->addRow(QStringLiteral("Estado:"), CBEstado);
    MDetalle = new TZupelMemo(Cuerpo());
    MDetalle->installEventFilter(this);
    f->addRow(QStringLiteral("Detalles:"), MDetalle);
    LContador = new QLabel(Cuerpo());
    f->addRow(QString(), LContador);
    // The memo stops at the column's width less a margin the counter keeps.
    connect(MDetalle, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = MDetalle->toPlainText();
        if (t.size() > Reglas::LargoMaximoDetalle) {
            // Replacing the text emits textChanged again; the nested call finds the length within
            // the limit and stops there. The replacement also sends the cursor to the start, hence
            // the move to the end.
            MDetalle->setPlainText(t.left(Reglas::LargoMaximoDetalle));
            MDetalle->moveCursor(QTextCursor::End);
        }
    });
    resize(420, 300);
}

void TFSeguimientoDePersonaABM::Inicializar(QChar modo, const QString &nombrePersona, const QVariantMap &fila)
{
    LPersona->setText(nombrePersona);
    QVariantMap f;
    // Column names are lowered so that the lookups below work with whatever case the row uses:
    // idEstado and IDESTADO both become idestado.
    for (auto it = fila.cbegin(); it != fila.cend(); ++it) f.insert(it.key().toLower(), it.value());
    if (modo == u'A') {
        SetTitulo(QStringLiteral("Nuevo Seguimiento"));
        DTPFecha->setDate(QDate::currentDate());
        CBEstado->setCurrentIndex(CBEstado->findData(int(Reglas::Activo)));
    } else {
        SetTitulo(modo == u'D' ? QStringLiteral("Detalle del Seguimiento") : QStringLiteral("Modificación del Seguimiento"));
        DTPFecha->setDate(ComoFecha(f.value(QStringLiteral("fecha"))));
        MDetalle->setPlainText(ComoTexto(f.value(QStringLiteral("detalle"))));
        // A null state counts as Activo. If the id is not in the list, findData gives -1 and max
        // turns that into 0, so the first state is selected instead of a blank box.
        const int estado = NVL(f.value(QStringLiteral("idestado")), int(Reglas::Activo)).toInt();
        CBEstado->setCurrentIndex(std::max(0, CBEstado->findData(estado)));
    }
    if (modo == u'D') {
        DTPFecha->setEnabled(false);
        MDetalle->setReadOnly(true);
        CBEstado->setEnabled(false);
        TBBotones->hide();
    }
    // Filling the memo from code produces no key press, so the counter needs this first value.
    ActualizarContador(int(MDetalle->toPlainText().size()));
}

void TFSeguimientoDePersonaABM::ActualizarContador(int caracteres) { LContador->setText(Reglas::TextoContador(caracteres)); }

bool TFSeguimientoDePersonaABM::eventFilter(QObject *o, QEvent *e)
{
    // The count taken before the key is applied, as the user has always seen it.
    if (o == MDetalle && e->type() == QEvent::KeyPress) ActualizarContador(int(MDetalle->toPlainText().size()));
    return TFDialogoBaseMDI::eventFilter(o, e);
}

QStringList TFSeguimientoDePersonaABM::Validar() const { return Reglas::Validar(MDetalle->toPlainText()); }

void TFSeguimientoDePersonaABM::AAceptarExecute()
{
    // With errors shown, the dialog stays open and the text is kept.
    if (MostrarErrores(Validar())) return;
    accept();
}

QDate TFSeguimientoDePersonaABM::Fecha() const { return DTPFecha->date(); }
QString TFSeguimientoDePersonaABM::Detalle() const { return MDetalle->toPlainText(); }
int TFSeguimientoDePersonaABM::IdEstado() const { return CBEstado->currentData().toInt(); }
