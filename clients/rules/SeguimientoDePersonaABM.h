#pragma once
// The rules of a person's follow-ups: their states, the validation of the
// follow-up dialog and its character counter, and the cached rows in which
// the person editor keeps them until it saves.
#include <QChar>
#include <QDate>
#include <QList>
#include <QVariantMap>
#include <QString>
#include <QStringList>

class TFilasEnCache;

namespace SeguimientoDePersonaABM {
enum TEstadoSeguimientoPersona { Activo = 1, Finalizado = 2, Archivado = 3 };
struct TOpcionEstado {
    int id;
    QString descripcion;
};
QList<TOpcionEstado> Estados();
QString DescripcionEstado(int idEstado);

// The memo stops here; the counter names the column's width.
constexpr int LargoMaximoDetalle = 250;
QString TextoContador(int caracteres);
// "- ..." lines; empty when the follow-up may be accepted.
QStringList Validar(const QString &detalle);

// The values of a follow-up added ('A') or changed ('M') in the editor,
// with the audit columns of that mode.
QVariantMap Fila(QChar modo, const QDate &fecha, const QString &detalle, int idEstado);

// The follow-ups of a person as cached rows: columns "Fecha", "Detalle";
// the statements write them with the person's id bound as :idPersona.
void Configurar(TFilasEnCache &filas);
// Loads the person's follow-ups of the current company, newest first.
void Cargar(TFilasEnCache &filas, int idPersona);
}
