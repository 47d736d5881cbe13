#pragma once
// The request list: its query with the window's filters, the filter record
// of its filter dialog, the delete of a request with its children, and the
// queries of the list printout.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class TPlantillaSQL;
class TLecturaAdelante;

// The filter dialog's record: a property offered in a follow-up and the
// agent of a follow-up (-1: any), and the code as the user typed it.
struct TFiltrosSolicitudes {
    int idInmueble = -1;
    int idUsuarioSeguimiento = -1;
    QString codigoInmueble;
};

namespace SolicitudesABM {
struct TFiltroLista {
    QDate desde, hasta;          // both included
    bool soloActivas = true;
    int idUsuario = -1;          // the attending user; also narrows the property filter to their follow-ups
    TFiltrosSolicitudes filtros;
};
// The list's SQL (with the search placeholder) and its parameters for the
// filter and the current company. Requests whose place, type, operation or
// currency is "any" are listed with those cells empty.
void Preparar(TPlantillaSQL &plantilla, const TFiltroLista &filtro);
// Search fields and their captions; the first is the default.
QStringList CamposBusqueda();
QStringList DescripcionesBusqueda();

// Deletes the request with its attribute values and follow-ups, all or
// nothing. Raises EZupel with the engine's text.
void Eliminar(int idSolicitud);

// The list printout: the requests of the period (the active flag as the
// window's), and their follow-ups in one query ordered by request.
QList<QVariantMap> SolicitudesImpresion(bool soloActivas, const QDate &desde, const QDate &hasta);
QList<QVariantMap> SeguimientosImpresion(bool soloActivas, const QDate &desde, const QDate &hasta);
// The same requests with their follow-ups, read a chunk of requests at a
// time as the printout's pages reach them: the requests forward on a reading
// connection, each chunk's follow-ups in one statement on the program's
// connection. It holds the chunk asked for, never the period.
struct TSolicitudImpresa {
    QVariantMap solicitud;               // as SolicitudesImpresion's rows
    QList<QVariantMap> seguimientos;     // as SeguimientosImpresion's rows, oldest first
};
class TLecturaImpresion {
public:
    static constexpr int PorTanda = 500;
    TLecturaImpresion(bool soloActivas, const QDate &desde, const QDate &hasta, int porTanda = PorTanda);
    ~TLecturaImpresion();
    TLecturaImpresion(const TLecturaImpresion &) = delete;
    TLecturaImpresion &operator=(const TLecturaImpresion &) = delete;
    // The next requests in the printout's order, up to a chunk; empty after the last.
    QList<TSolicitudImpresa> Tanda();

private:
    int m_porTanda;
    QString m_sqlSeguimientos;
    std::unique_ptr<TLecturaAdelante> m_solicitudes;
};
// The follow-ups of one request with "( code )address" as Inmueble.
QList<QVariantMap> SeguimientosDeSolicitud(int idSolicitud);
}
