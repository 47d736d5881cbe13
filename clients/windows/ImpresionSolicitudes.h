#pragma once
// The printouts of the requests: the list of a period with each request's
// follow-ups under it, one request with its wishes, values and follow-ups,
// and the reminders due today. The list reads its requests as the pages
// reach them (it is prepared once); the other two keep the rows they print.
#include "base/CapaVentanas.h"
#include "clients/rules/SolicitudesABM.h"
#include "report/BaseImpInformes.h"
#include <QAbstractItemModel>
#include <QDate>
#include <QVariantMap>
#include <memory>

struct TListadoImp {
    std::unique_ptr<QAbstractItemModel> modelo;
    std::unique_ptr<TQBaseImp> reporte;
    TDocumentoImp Preparar() const { return reporte->Preparar(); }
};

// What the request editor shows of the request, as its labels show it.
struct TDatosImpresionSolicitud {
    int idSolicitud = 0;
    bool imprimirSeguimientos = true;
    QDate fecha;
    QString nombre, direccion, email, telefonos;
    QString tipo, pais, operacion, localidad, provincia;
    QString cuentaCon;
    QStringList atributos; // "descripción: valor (descripción del valor)"
};

namespace ImpresionSolicitudes {
// "Solicitudes": the requests of the period (the active flag as the list's),
// each followed by its follow-ups.
// `porTanda` requests are handed to the layout at a time.
std::unique_ptr<TListadoImp> Lista(bool soloActivas, const QDate &desde, const QDate &hasta,
                                   int porTanda = SolicitudesABM::TLecturaImpresion::PorTanda);
// "Solicitud de Inmueble".
std::unique_ptr<TListadoImp> Solicitud(const TDatosImpresionSolicitud &d);
// "Alarmas Activas de Seguimientos".
std::unique_ptr<TListadoImp> Alarmas(const QList<QVariantMap> &filas);
}
