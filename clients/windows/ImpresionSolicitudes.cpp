#include "clients/windows/ImpresionSolicitudes.h"
#include "clients/rules/SolicitudesABM.h"

namespace {
QString F(const QVariant &v) { return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }
QString T(const QVariantMap &f, const char *c) { return f.value(QString::fromLatin1(c).toLower()).toString(); }

void Fila(QStandardItemModel &m, const QStringList &textos)
{
    QList<QStandardItem *> items;
    for (const QString &t : textos) items << new QStandardItem(t);
    m.appendRow(items);
}

const QStringList ColumnasSeguimiento = {QStringLiteral("Fecha"), QStringLiteral("Detalle"), QStringLiteral("Inmueble"),
                                         QStringLiteral("Respuesta"), QStringLiteral("Estado"), QStringLiteral("Atendido por")};

QStringList TextosSeguimiento(const QVariantMap &s, const QString &sangria = {})
{
    return {sangria + F(s.value(QStringLiteral("fecha"))), T(s, "detalle"), T(s, "inmueble"), T(s, "respuesta"), T(s, "estado"),
            T(s, "atendidopor")};
}

// Lines of text under the title, one after another.
void Lineas(TQBaseImp &r, const QStringList &lineas)
{
    TBanda &b = r.BandaTitulo();
    int n = 0;
    for (const QString &l : lineas) {
        b.Texto(QStringLiteral("qrlLinea%1").arg(++n), QRectF(0, b.alto, r.AnchoUtil(), 5), l);
        b.alto += 5;
    }
}
}

std::unique_ptr<TListadoImp> ImpresionSolicitudes::Lista(bool soloActivas, const QDate &desde, const QDate &hasta)
{
    auto l = std::make_unique<TListadoImp>();
    l->modelo->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Solicitante"), QStringLiteral("Teléfonos"),
                                          QStringLiteral("Inmueble"), QStringLiteral("Operación"), QString()});
    // The follow-ups come in one query ordered by request, merged in order.
    const QList<QVariantMap> seguimientos = SolicitudesABM::SeguimientosImpresion(soloActivas, desde, hasta);
    QHash<int, QList<QVariantMap>> porSolicitud;
    for (const QVariantMap &s : seguimientos) porSolicitud[s.value(QStringLiteral("idsolicitud")).toInt()] << s;
    for (const QVariantMap &s : SolicitudesABM::SolicitudesImpresion(soloActivas, desde, hasta)) {
        Fila(*l->modelo, {F(s.value(QStringLiteral("fecha"))), T(s, "Solicitante"), T(s, "Telefonos"), T(s, "Inmueble"),
                          T(s, "operacion"), QString()});
        const QList<QVariantMap> &hijos = porSolicitud.value(s.value(QStringLiteral("idsolicitud")).toInt());
        if (hijos.isEmpty()) continue;
        Fila(*l->modelo, QStringList{QStringLiteral("   Seguimientos")} + QStringList(5));
        for (const QVariantMap &h : hijos) Fila(*l->modelo, TextosSeguimiento(h, QStringLiteral("   ")));
    }
    auto r = TQBaseImpInformes::DesdeModelo(l->modelo.get(), QStringLiteral("Solicitudes"), desde, hasta);
    l->reporte = std::move(r);
    return l;
}

std::unique_ptr<TListadoImp> ImpresionSolicitudes::Solicitud(const TDatosImpresionSolicitud &d)
{
    auto l = std::make_unique<TListadoImp>();
    l->modelo->setHorizontalHeaderLabels(ColumnasSeguimiento);
    if (d.imprimirSeguimientos)
        for (const QVariantMap &s : SolicitudesABM::SeguimientosDeSolicitud(d.idSolicitud)) Fila(*l->modelo, TextosSeguimiento(s));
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
    if (l->modelo->rowCount() > 0) lineas << QString() << QStringLiteral("Seguimientos");
    Lineas(*l->reporte, lineas);
    return l;
}

std::unique_ptr<TListadoImp> ImpresionSolicitudes::Alarmas(const QList<QVariantMap> &filas)
{
    auto l = std::make_unique<TListadoImp>();
    l->modelo->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Solicitante"), QStringLiteral("Detalle"),
                                          QStringLiteral("Inmueble"), QStringLiteral("Atendido por")});
    for (const QVariantMap &f : filas)
        Fila(*l->modelo, {F(f.value(QStringLiteral("fecha"))), T(f, "solicitante"), T(f, "detalle"), T(f, "inmueble"), T(f, "nombre")});
    l->reporte = TQBaseImp::DesdeModelo(l->modelo.get(), QStringLiteral("Alarmas Activas de Seguimientos"));
    return l;
}
