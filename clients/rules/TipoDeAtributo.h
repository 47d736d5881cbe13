#pragma once
// The value types of dynamic attributes. The program knows six; each keeps
// its value in fixed columns of a value row (see ValorAtributoDinamico.h).
// Their names live only in table TiposDeAtributo.
class QSqlRecord;
#include <QString>
#include <QVariantMap>

enum class TIdTipoAtributo {
    Texto = 1,
    Entero = 2,
    Importe = 3,
    SiNo = 4,
    RangoEntero = 5,
    RangoImporte = 6,
};

class TTipoDeAtributo {
public:
    int idTipoAtributo = 0;
    QString descTipoAtributo;

    TTipoDeAtributo() = default;
    // Reads the type's row; a type that does not exist leaves id 0 and an
    // empty name (its values then show as empty text). Database errors
    // raise EZupel.
    explicit TTipoDeAtributo(int id);
    // Null id 0, null name empty.
    void CargarDesdeQuery(const QVariantMap &fila);
};

// A column of a row by name without regard to case (null when missing):
// rows come from queries of either engine and from the editors' cached rows.
QVariant CampoDeFila(const QVariantMap &fila, const QString &nombre);
// The columns of a query's current row by name.
QVariantMap FilaDeRegistro(const QSqlRecord &registro);
