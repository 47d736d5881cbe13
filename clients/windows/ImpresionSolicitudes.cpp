/*
 * Builds three printouts as TListadoImp pairs: a model of rows and a report laid out over it.
 * Solicitud and Alarmas fill a QStandardItemModel at once through ConFilas, while Lista gives its
 * model a callback that fetches requests batch by batch. The model is made first in each case,
 * because the report is created from a raw pointer to it, and the pair then keeps both together.
 */
#include "clients/windows/ImpresionSolicitudes.h"
#include "report/LecturaPorTandas.h"
#include <QStandardItemModel>

namespace {
// A null or invalid date gives an empty text, so the cell stays blank.
QString F(const QVariant &v) { return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }
// The name is lower-cased before the lookup, so "Solicitante" finds "solicitante"; the map's own
// keys must be in lower case. A missing key gives an empty text.
QString T(const QVariantMap &f, const char *c) { return f.value(QString::fromLatin1(c).toLower()).toString(); }

void Fila(QStandardItemModel &m, const QStringList &textos)
{
    QList<QStandardItem *> items;
    for (const QString &t : textos) items << new QStandardItem(t);
    // The model takes ownership of the items here.
    m.appendRow(items);
}

// A listing that keeps its rows, under these headings.
std::unique_ptr<TListadoImp> ConFilas(const QStringList &encabezados, const std::function<void(QStandardItemModel &)> &filas)
{
    auto modelo = std::make_unique<QStandardItemModel>();
    modelo->setHorizontalHeaderLabels(encabezados);
    // The callback runs before this function returns, so callers can capture their arguments by
    // reference.
    filas(*modelo);
    auto l = std::make_unique<TListadoImp>();
    l->modelo = std::move(modelo);
    return l;
}

// Same order as the texts of TextosSeguimiento; a column added here needs its text there.
const QStringList ColumnasSeguimiento = {QStringLiteral("Fecha"), QStringLiteral("Detalle"), QStringLiteral("Inmueble"),
                                         QStringLiteral("Respuesta"), QStringLiteral("Estado"), QStringLiteral("Atendido por")};

QStringList TextosSeguimiento(const QVariantMap &s, const QString &sangria = {})
{
    return {sangria + F(s.value(QStringLiteral("fecha"))), T(s, "detalle"), T(s, "inmueble"), T(s, "respuesta"), T(s, "estado"),
            T(s, "atendidopor")};
}

// Lines of text under the title, one after another; a long one wraps and
// pushes down the lines after it.
void Lineas(TQBaseImp &r, const QStringList &lineas)
{
    TBanda &b = r.BandaTitulo();
    b.empujarDebajo = true;
    int n = 0;
    for (const QString &l : lineas) {
        // Each line starts at the band's present height, which then grows by 5: in a band 20 high,
        // two lines start at 20 and 25 and the band ends at 30. An empty string takes a line too,
        // which makes it a spacer.
        b.Texto(QStringLiteral("qrlLinea%1").arg(++n), QRectF(0, b.alto, r.AnchoUtil(), 5), l).ajustarAlto = true;
        b.alto += 5;
    }
}
}

std::unique_ptr<TListadoImp> ImpresionSolicitudes::Lista(bool soloActivas, const QDate &desde, const QDate &hasta, int porTanda)
{
    auto l = std::make_unique<TListadoImp>();
    // Each request is followed by its follow-ups under a heading, when it has any.
    auto lectura = std::make_shared<SolicitudesABM::TLecturaImpresion>(soloActivas, desde, hasta, porTanda);
    // The sixth heading is blank because only the follow-up rows fill that column. The callback
    // shares ownership of the reader, which has to outlive this function and keep its position
    // between calls.
    l->modelo = std::make_unique<TModeloPorTandas>(
        QStringList{QStringLiteral("Fecha"), QStringLiteral("Solicitante"), QStringLiteral("Teléfonos"), QStringLiteral("Inmueble"),
                    QStringLiteral("Operación"), QString()},
        [lectura](QList<QStringList> &filas) {
            const QList<SolicitudesABM::TSolicitudImpresa> tanda = lectura->Tanda();
            for (const SolicitudesABM::TSolicitudImpresa &s : tanda) {
                const QVariantMap &f = s.solicitud;
                filas.append({F(f.value(QStringLiteral("fecha"))), T(f, "Solicitante"), T(f, "Telefonos"), T(f, "Inmueble"),
                              T(f, "operacion"), QString()});
                if (s.seguimientos.isEmpty()) continue;
                // One text and five empty ones fill the six columns. A request with two follow-ups
                // takes four rows: its own, this heading and the two.
                filas.append(QStringList{QStringLiteral("   Seguimientos")} + QStringList(5));
                for (const QVariantMap &h : s.seguimientos) filas.append(TextosSeguimiento(h, QStringLiteral("   ")));
            }
            // The result depends on the requests read, not on the rows added: it is false only for
            // an empty batch.
            return !tanda.isEmpty();
        });
    l->reporte = TQBaseImpInformes::DesdeModelo(l->modelo.get(), QStringLiteral("Solicitudes"), desde, hasta);
    return l;
}

std::unique_ptr<TListadoImp> ImpresionSolicitudes::Solicitud(const TDatosImpresionSolicitud &d)
{
    auto l = ConFilas(ColumnasSeguimiento, [&d](QStandardItemModel &m) {
        if (d.imprimirSeguimientos)
            for (const QVariantMap &s : SolicitudesABM::SeguimientosDeSolicitud(d.idSolicitud)) Fila(m, TextosSeguimiento(s));
    });
    l->reporte = TQBaseImp::DesdeModelo(l->modelo.get(), QStringLiteral("Solicitud de Inmueble"));
    l->reporte->SetVisible(QStringLiteral("qrlFechaEmision"), false);
    QStringList lineas = {QStringLiteral("Solicitante:"), QStringLiteral("Nombre: ") + d.nombre, QStringLiteral("Dirección: ") + d.direccion,
                          QStringLiteral("Teléfono: ") + d.telefonos, QStringLiteral("E-mail:") + d.email,
                          QStringLiteral("Fecha:") + d.fecha.toString(QStringLiteral("dd/MM/yyyy")), QString(),
                          QStringLiteral("Características Generales:"), QStringLiteral("Tipo: ") + d.tipo, QStringLiteral("País:") + d.pais,
                          QStringLiteral("Provincia:") + d.provincia, QStringLiteral("Localidad:") + d.localidad,
                          QStringLiteral("Operación:") + d.operacion, QStringLiteral("Que cuente con: ") + d.cuentaCon};
    // The values' band only when the request has values.
    if (!d.atributos.isEmpty()) lineas << QString() << QStringLiteral("Características especiales del inmueble") << d.atributos;
    // Comes last so that the heading stands right above the rows. Counting rows covers both cases
    // without them: follow-ups not wanted, and none found.
    if (l->modelo->rowCount() > 0) lineas << QString() << QStringLiteral("Seguimientos");
    Lineas(*l->reporte, lineas);
    return l;
}

std::unique_ptr<TListadoImp> ImpresionSolicitudes::Alarmas(const QList<QVariantMap> &filas)
{
    auto l = ConFilas({QStringLiteral("Fecha"), QStringLiteral("Solicitante"), QStringLiteral("Detalle"), QStringLiteral("Inmueble"),
                       QStringLiteral("Atendido por")},
                      [&filas](QStandardItemModel &m) {
                          for (const QVariantMap &f : filas)
                              Fila(m, {F(f.value(QStringLiteral("fecha"))), T(f, "solicitante"), T(f, "detalle"), T(f, "inmueble"),
                                       T(f, "nombre")});
                      });
    l->reporte = TQBaseImp::DesdeModelo(l->modelo.get(), QStringLiteral("Alarmas Activas de Seguimientos"));
    return l;
}
