#pragma once
// The printed documents of one property and of the property list:
//  - the sheet ("ficha") in two layouts, TFImpresionInmueble (1) and
//    TFImpresionInmuebleF2 (2, with the agency's letterhead);
//  - the appraisal, TFImpresionTasacion (1) and TFImpresionTasacionF2 (2,
//    numbered comparables and an annex of up to six published pictures);
//  - the list of properties with their descriptions, TFListaInmueblesInmToPDF.
// The company setting idFormatoFichaInmueble picks the layout; DocumentoInmueble
// builds the chosen one, so the editor's preview, PDF and mail share it.
//
//   auto r = DocumentoInmueble::Crear(DocumentoInmueble::TTipo::Ficha, formato, id, caracteristicas);
//   Impresion::VistaPrevia(r->Preparar(), this);
#include "base/CapaVentanas.h"
#include "clients/rules/Dialogos.h"
#include "clients/rules/FichaInmueble.h"
#include "clients/rules/InmueblesToXml.h"
#include "report/BaseImpInformes.h"
#include <memory>

class TFImpresionInmueble : public TQBaseImp {
public:
    TFImpresionInmueble();
    virtual void CargarFicha(int idInmueble, const QStringList &etiquetas, const QStringList &valores);

protected:
    FichaInmueble::TDatosFicha m_datos;
    FichaInmueble::TCaracteristicas m_caracteristicas;
};

class TFImpresionInmuebleF2 : public TFImpresionInmueble {
public:
    TFImpresionInmuebleF2();
    void CargarFicha(int idInmueble, const QStringList &etiquetas, const QStringList &valores) override;
};

class TFImpresionTasacion : public TQBaseImpInformes {
public:
    TFImpresionTasacion();
    virtual void CargarTasacion(int idInmueble, const QStringList &etiquetas, const QStringList &valores);
    // The PDF narrows the description (the preview keeps the designed width).
    virtual void AngostarDescripcion() {}

protected:
    void Comparables(bool numerados, bool conImagen);
    int m_idInmueble = 0;
    FichaInmueble::TDatosFicha m_datos;
    FichaInmueble::TCaracteristicas m_caracteristicas;
};

class TFImpresionTasacionF2 : public TFImpresionTasacion {
public:
    TFImpresionTasacionF2();
    void CargarTasacion(int idInmueble, const QStringList &etiquetas, const QStringList &valores) override;
    void AngostarDescripcion() override;
};

class TFListaInmueblesInmToPDF : public TQBaseImpInformes {
public:
    // Opens the window on its start values; the answer when accepted.
    static std::optional<TSinDatos> Abrir(QWidget *padre, const TInicioListadoInmuebles &inicio);
    TFListaInmueblesInmToPDF();
    void Inicializar(const TFiltroListadoInmuebles &filtro);

private:
    QList<QVariantMap> m_filas;
};

namespace DocumentoInmueble {
enum class TTipo { Ficha, Tasacion };
// The layout of the setting, loaded and ready to prepare; paraPdf narrows
// what the PDF narrows. Raises EZupel(FichaInmueble::SinFormato) for a
// setting other than 1 or 2.
std::unique_ptr<TReporte> Crear(TTipo tipo, int formato, int idInmueble, const FichaInmueble::TCaracteristicas &c, bool paraPdf = false);
// "FichaInmueble" or "FichaTasacion" + code + ".pdf".
QString NombreArchivo(TTipo tipo, const QString &codigo);
// Writes the PDF into the folder "Fichas" (replacing an earlier one of the
// same property) and returns its path. Raises EZupel on failure.
QString EscribirEnFichas(TTipo tipo, int formato, int idInmueble, const QString &codigo, const FichaInmueble::TCaracteristicas &c);
}
