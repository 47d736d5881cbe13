#pragma once
// The rules of the property editor that need no window: its titles, the
// checks of its accept in their order, whether a modification is limited,
// the texts of the save-error and no-operation messages, the one kind of
// link "Ir a la publicación" may open, and what the requests are matched on.
#include "clients/rules/FiltrosInmuebles.h"
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <optional>

class TDM_Inmuebles;

namespace InmuebleABM {
inline const QString SinTipo = QStringLiteral("Por favor seleccione un tipo de inmueble");
inline const QString Limitada = QStringLiteral(" ( ESTA OPERACION SE ENCUENTRA LIMITADA )");
// The appraisal's comments (a column of free length) take this much.
constexpr int LargoMaximoObsTasacion = 600;

QString Titulo(QChar modo);
// A modification is limited when the property is not available (a null state
// reads as available).
bool ModificacionLimitada(QChar modo, std::optional<int> idEstado);
// The deal's validity dates show for any deal kind but 1 (null reads as 1).
bool MuestraVigencia(std::optional<int> tipoNegocio);

// The accept's lines, in order; the row's names in any case. In 'A' the
// preview code is looked up among the company's properties.
QStringList Validar(QChar modo, const QVariantMap &fila);

QStringList AdvertenciaSinOperaciones();
QStringList ErrorAlGrabar(const QString &detalle);

// The publication's address when it is a web page (http or https); an
// invalid URL otherwise, with the reason in `motivo`.
QUrl LinkNavegable(const QString &link, QString &motivo);

// The map service (setting UrlMapas) searching "<lat>,<lon>", each number
// written with a "." whatever the machine's decimal separator. Invalid when
// either coordinate is null (0 is a coordinate) or the setting is not an
// http or https address.
QUrl UrlMapaCoordenadas(const QVariant &latitud, const QVariant &longitud);
inline const QString SinCoordenadas = QStringLiteral("Por favor ingrese cordenadas válidas.");
// The map service searching "<address>, <country>, <province>, <locality>"
// (empty parts keep their separators), encoded as the query's value.
QUrl UrlMapaDireccion(const QString &direccion, const QString &pais, const QString &provincia, const QString &localidad);
// The property's public web sheet: UrlFichaInmueble and the id. Invalid
// when that is not an http or https address.
QUrl UrlFichaWeb(int idInmueble);
// What the open requests are matched on for the property as the editor holds
// it: its type, country and province, its locality (-1 when none), no owner
// (-1), the seventeen features as ticked and, when dynamic attributes are in
// use, its attribute values; every other criterion 0 so that it narrows
// nothing. Nothing while no type is chosen (the editor then shows SinTipo).
std::optional<TFiltrosInmuebles> CriteriosSolicitudes(const TDM_Inmuebles &dm);
}
