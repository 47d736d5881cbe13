#pragma once
// The printouts of the requests: the list of a period with each request's
// follow-ups under it, one request with its wishes, values and follow-ups,
// and the reminders due today. Each keeps the rows it prints.
#include "base/CapaVentanas.h"
#include "report/BaseImpInformes.h"
#include <QDate>
#include <QStandardItemModel>
#include <QVariantMap>
#include <memory>

struct TListadoImp {
    std::unique_ptr<QStandardItemModel> modelo = std::make_unique<QStandardItemModel>();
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
std::unique_ptr<TListadoImp> Lista(bool soloActivas, const QDate &desde, const QDate &hasta);
// "Solicitud de Inmueble".
std::unique_ptr<TListadoImp> Solicitud(const TDatosImpresionSolicitud &d);
// "Alarmas Activas de Seguimientos".
std::unique_ptr<TListadoImp> Alarmas(const QList<QVariantMap> &filas);
}
