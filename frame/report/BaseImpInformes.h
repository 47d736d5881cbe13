#pragma once
// The base of the report windows' printouts: TQBaseImp with the period
// ("Período:" qrlFechaDesde qrlFechaHasta) in the title band, a framed column
// header band, a detail band framed left and right and a framed summary band.
#include "report/BaseImp.h"

class TQBaseImpInformes : public TQBaseImp {
public:
    explicit TQBaseImpInformes(QPageLayout::Orientation orientacion = QPageLayout::Portrait);

    void SetPeriodo(const QDate &desde, const QDate &hasta);
    TBanda &BandaEncabezadoColumnas() { return *Banda(QStringLiteral("BandaEncabezadoColumnas")); }
    TBanda &BandaDetalle() { return *Banda(QStringLiteral("BandaDetalle")); }
    TBanda &BandaResumen() { return *Banda(QStringLiteral("BandaResumen")); }

    // A report window's grid in one call, with its period.
    static std::unique_ptr<TQBaseImpInformes> DesdeModelo(const QAbstractItemModel *modelo, const QString &titulo, const QDate &desde,
                                                          const QDate &hasta, const QList<TColumnaImp> &columnas = {});
};
