/*
 * Builds the printed fee list by giving each field of the caller's list a column width, then
 * passing the columns and the heading, detail and summary bands to the inherited list builder.
 */
#include "owners/windows/FacturacionPropietariosImp.h"
#include "db/ConsultaLista.h"

TFFacturacionPropietariosImp::TFFacturacionPropietariosImp(const TConsultaLista &lista, const QDate &desde, const QDate &hasta)
{
    SetTitulo(QStringLiteral("Liquidación de honorarios"));
    SetPeriodo(desde, hasta);
    QList<TColumnaImp> columnas;
    for (const auto &[campo, ancho] : {std::pair{"Fecha", 70.0}, std::pair{"Propietario", 170.0}, std::pair{"Inmueble", 220.0},
                                       std::pair{"Total", 80.0}, std::pair{"Moneda", 70.0}}) {
        TColumnaImp c;
        // The field name is both the lookup key and the printed heading, so a new wording for a
        // heading needs its own string.
        c.columna = lista.ColumnaDeCampo(QString::fromUtf8(campo));
        c.titulo = QString::fromUtf8(campo);
        c.ancho = ancho;
        columnas << c;
    }
    ArmarListado(&lista, columnas, BandaEncabezadoColumnas(), BandaDetalle(), BandaResumen());
    AgregarNumeroDePagina();
}
