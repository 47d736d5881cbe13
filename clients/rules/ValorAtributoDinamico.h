#pragma once
// The value of a dynamic attribute that a property has or a client request
// asks for. The two owners keep the same columns (see TAtributoDinamicoDe-
// Inmueble and TAtributoDinamicoDeSolicitud); this base holds everything
// but the owner's id.
//
// A value shows in two ways on purpose: GetValorComoTexto, for a value just
// added in memory, with the locale's separators; TextoValorEnGrilla, for a
// row read back from the database, plain digits as the lists have always
// shown them ("Desde 1.000 Hasta 2.500" before the save, "Desde 1000 Hasta
// 2500" after the reload).
#include "base/Currency.h"
#include "clients/rules/AtributoDinamico.h"
#include "db/FilasEnCache.h"

enum class TDuenioAtributo { Inmueble, Solicitud };

class TValorAtributoDinamico {
public:
    int idDetalle = 0;
    TAtributoDinamico AtributoDinamico; // id 0 until an attribute is chosen
    QString descValor;
    QString valorTexto;
    qint32 valorNumerico = 0;
    Currency valorImporte;
    bool valorBoolean = false;
    qint32 valorNumericoRangoDesde = 0;
    qint32 valorNumericoRangoHasta = 0;
    Currency valorImporteRangoDesde;
    Currency valorImporteRangoHasta;

    // By the type of the definition; empty for a type the program does not know.
    QString GetValorComoTexto() const;
    // Replaces the definition (choosing another attribute in the dialog).
    void SetAtributoDinamico(const TAtributoDinamico &atributo) { AtributoDinamico = atributo; }
    int IdTipo() const { return AtributoDinamico.IdTipo(); }

    // The columns an insert writes: every value column whatever the type,
    // the unused ones with this object's defaults (empty, 0, false).
    QVariantMap ValoresParaGuardar() const;

protected:
    // Loads the definition (from the database) and the value columns of a
    // row; a null value column leaves its field as it was, and the upper
    // bound of a range is read only when the lower one is not null.
    void CargarValores(const QVariantMap &fila);
};

namespace ValorAtributoDinamico {
// The `Valor` text of a value row joined to its attribute (idTipoAtributo
// and the value columns): 1 the text; 2 and 3 the number in plain digits
// (amounts with "." and two decimals); 4 "Si", "No", or "No Definido" for
// a null; 5 and 6 "Desde x Hasta y"; another type "No Definido". A null in a
// column the type needs gives the empty text.
QString TextoValorEnGrilla(const QVariantMap &fila);
// The values of one property or request (":id"), joined to the catalogue
// for descAtributo and idTipoAtributo, in the order they were added.
QString SQLValores(TDuenioAtributo duenio);
// The statements that write an editor's cached value rows: the insert
// returns idDetalle, rows are keyed by idDetalle.
TFilasEnCache::TSentencias Sentencias(TDuenioAtributo duenio);
}
