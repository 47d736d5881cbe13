/*
 * Takes a date and a written answer for one derivation and stores them together with a new state.
 * Inicializar must supply the derivation id and the state before the dialog runs, since both start
 * at 0. Accepting validates the text, asks for confirmation, saves and closes, and stops at the
 * first of these steps that does not succeed.
 */
#include "clients/windows/DevolverTarea.h"
#include "widgets/LargoTexto.h"
#include "clients/rules/DevolverTarea.h"
#include <QDateEdit>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TFDevolverTarea::TFDevolverTarea(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Devolver tarea"));
    setWindowTitle(QStringLiteral("Devolver tarea"));
    auto *v = new QVBoxLayout(Cuerpo());
    auto *f = new QFormLayout;
    DTPFecha = new QDateEdit(QDate::currentDate(), Cuerpo());
    DTPFecha->setCalendarPopup(true);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    v->addLayout(f);
    auto *paginas = new QTabWidget(Cuerpo());
    MRespuesta = new QPlainTextEdit(paginas);
    LimitarTexto(MRespuesta, QStringLiteral("DerivacionesEventos"), QStringLiteral("respuesta"));
    paginas->addTab(MRespuesta, QStringLiteral("Respuesta"));
    v->addWidget(paginas);
    resize(460, 320);
}

void TFDevolverTarea::Inicializar(int idDerivacion, int nuevoEstado)
{
    m_idDerivacion = idDerivacion;
    m_nuevoEstado = nuevoEstado;
    DTPFecha->setDate(QDate::currentDate());
}

void TFDevolverTarea::AAceptarExecute()
{
    const QString respuesta = MRespuesta->toPlainText();
    if (MostrarErrores(DevolverTarea::Validar(m_obligatoria, respuesta))) return;
    if (!Confirmar(DevolverTarea::Pregunta)) return;
    // The text saved is the same copy that was validated above. When the save fails the dialog
    // stays open with the answer still in place.
    if (!GuardarEnTransaccion([&] { DevolverTarea::Guardar(m_idDerivacion, m_nuevoEstado, DTPFecha->date(), respuesta); })) return;
    MensajeInformacion(DevolverTarea::MensajeDevuelta);
    accept();
}
