/*
 * Wraps the shared event fields in a dialog that validates but does not write. Inicializar sets
 * the mode and loads the fields, accepting closes only if Validar passes, and the caller then
 * reads the result through Evento, which reads the controls afresh on each call.
 */
#include "clients/windows/EventoABM.h"
#include "clients/windows/CamposEvento.h"
#include <QVBoxLayout>

TFEventoABM::TFEventoABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    Campos = new TCamposEvento(3, QStringLiteral("Descripción:"), QStringLiteral("Usuario:"), Cuerpo());
    auto *v = new QVBoxLayout(Cuerpo());
    v->setContentsMargins(2, 2, 2, 2);
    v->addWidget(Campos);
    resize(600, 520);
}

void TFEventoABM::Inicializar(QChar modo, const TEvento *evento)
{
    const QString titulo = modo == u'A' ? QStringLiteral("Nuevo Evento")
                           : modo == u'D' ? QStringLiteral("Detalle del Evento")
                                          : QStringLiteral("Modificación del Evento");
    SetTitulo(titulo);
    setWindowTitle(titulo);
    Campos->SetModo(modo);
    // A missing event is treated as a new one in any mode, which keeps the dereference below from
    // meeting a null pointer.
    if (modo == u'A' || !evento) {
        Campos->Nuevo();
        return;
    }
    Campos->Cargar(*evento);
    if (modo == u'D') Campos->SoloLectura();
}

bool TFEventoABM::Validar() { return !MostrarErrores(Eventos::Validar(Campos->Leer())); }

TEvento TFEventoABM::Evento() const { return Campos->Leer(); }

int TFEventoABM::GetIdInmueble() const { return Campos->IdInmueble(); }

void TFEventoABM::AAceptarExecute()
{
    if (Validar()) accept();
}
