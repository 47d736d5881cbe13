#pragma once
// The rules of the property list: its query (one row per property and
// operation) under a criteria record, its title, which context actions a
// row allows, the per-company search field and columns, and the actions
// that change a property from the list (delete, mark sold, archive) and the
// classified ads file.
#include "clients/rules/FiltrosInmuebles.h"
#include "db/PlantillaSQL.h"
#include <QSqlDatabase>
#include <memory>

class TReporte;

namespace InmueblesABM {
// The list's SQL (search placeholder in place) and its parameters from the
// criteria and the current company; its order, the owner's name, unless
// the template has one already, and its row key (property, operation).
void Preparar(TPlantillaSQL &plantilla, const TFiltrosInmuebles &criterios, const QSqlDatabase &db);
// The list's start criteria from the session's start filters.
TFiltrosInmuebles CriteriosIniciales(int estadoInicial, int operacionInicial, bool soloWeb);
// "Listado de inmuebles", "... publicados en Internet" with the web flag,
// "... disponibles" when the start state is available (that one wins).
QString Titulo(bool soloWeb, int estadoInicial);

// Which context actions the current row allows.
struct THabilitacion {
    bool alquilar = false, reservar = false, irAlContrato = false, reIngreso = false, marcarVendido = false, archivar = false;
};
THabilitacion Habilitacion(int idEstado, const QString &operacion);

// The search fields: with the company's own configuration, title, type,
// code, address and seller, and the company's default field when it is one
// of those; otherwise type, code, address and owner. The default falls back
// to "I.direccion".
struct TBusqueda {
    QStringList campos, descripciones;
    QString campoInicial;
};
TBusqueda Busqueda(bool configurada, const QString &campoDeLaEmpresa);
// The company's configured search field for the list (empty when none).
QString CampoDeBusquedaDeLaEmpresa();

// The company's configured columns for the list, in order, only the visible
// ones whose field the list's query has (`camposDelResultado`); empty
// when the company has no rows.
struct TColumnaConfigurada {
    QString campo, titulo;
    int ancho = 0;
};
QList<TColumnaConfigurada> ColumnasDeLaEmpresa(const QStringList &camposDelResultado);

// The first table (of contracts, sale and rent reservations, sales,
// re-entries, request follow-ups, events, temporary rentals) that holds a row
// of the property; empty when none.
QString TablaRelacionada(int idInmueble);
// Deletes the property and everything that hangs from it (operations,
// images, documents, fixed expenses, attribute values, publications,
// comparables) in one transaction. Raises EZupel, nothing deleted, when a
// related row exists or a statement fails.
void Eliminar(int idInmueble);
inline const QString TextoTieneRelaciones =
    QStringLiteral("No se puede eliminar el inmueble ya que tiene relaciones con otras entidades del sistema.");

// State changes from the list (the property of the current company).
void MarcarVendido(int idInmueble);
// Raises EZupel "Solo se puede archivar un inmueble disponible." when the
// property is not available.
void Archivar(int idInmueble);
// A sale of the property that is not cancelled and has no deed or an unpaid
// instalment (other than `exceptoVenta`): a property has at most one.
bool TieneVentasSinFinalizar(int idInmueble, int exceptoVenta = 0);

// The ad texts of the company's properties marked for the newspaper, by title.
QStringList AvisosClasificados();
// The classified ads in each format the user may pick (the window writes
// the one the chosen file name says): a document word processors open
// (HTML: "Courier New", the heading "Avisos Clasificados ", a one-column
// table), a spreadsheet (heading in the first row, one ad a row) and a
// printed layout for the PDF.
QByteArray DocumentoClasificados(const QStringList &avisos);
// Raises EZupel when the file cannot be written.
void PlanillaClasificados(const QString &ruta, const QStringList &avisos);
std::unique_ptr<TReporte> ReporteClasificados(const QStringList &avisos);
inline const QString TituloClasificados = QStringLiteral("Avisos Clasificados ");
}
