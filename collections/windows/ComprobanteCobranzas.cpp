/*
 * Fills the generic receipt window from a TDatosComprobante and runs it modally, either directly
 * or after a question.
 */
#include "collections/windows/ComprobanteCobranzas.h"
#include "widgets/Mensajes.h"
#include "windows/ImpresionGenerica.h"

void ComprobanteCobranzas::Mostrar(QWidget *padre, const TDatosComprobante &d, const QString &nombreArchivo)
{
    TFImpresionGenerica g(padre);
    g.SetDestinatario(d.senior, d.domicilio, d.localidad);
    g.SetDatos(d.concepto, d.fecha, d.monto);
    if (!nombreArchivo.isEmpty()) g.SetNombreArchivo(nombreArchivo);
    g.SetUsarEncabezadoAlternativo(d.usarEncabezadoAlternativo);
    g.SetEncabezadoAlternativo(d.encabezadoAlternativo);
    g.exec();
}

void ComprobanteCobranzas::Ofrecer(QWidget *padre, const QString &pregunta, const std::function<TDatosComprobante()> &datos,
                                   const QString &nombreArchivo)
{
    if (!Mensajes::Confirmar(pregunta)) return;
    // datos() runs only after a yes and inside the try, so a failure while gathering the data is
    // reported like one while printing, and neither reaches the caller.
    try {
        Mostrar(padre, datos(), nombreArchivo);
    } catch (const std::exception &e) {
        Mensajes::Error(QString::fromUtf8("No se pudo imprimir el comprobante.\r") + QString::fromStdString(e.what()));
    }
}
