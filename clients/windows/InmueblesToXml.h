#pragma once
// TFInmueblesToXml ("Exportar a XML"): writes the properties of the list's
// filter as the classifieds portal's ads file. The file is asked for first
// and written only once complete, so cancelling writes nothing and a failure
// leaves no half file behind.
//
//   TFInmueblesToXml d(this);
//   d.Inicializar(filtro);
//   d.exec();
#include "base/CapaVentanas.h"
#include "clients/rules/Dialogos.h"
#include "clients/rules/InmueblesToXml.h"
#include "widgets/DialogoBase.h"

class TFInmueblesToXml : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    // Opens the window on its start values; the answer when accepted.
    static std::optional<TSinDatos> Abrir(QWidget *padre, const TInicioListadoInmuebles &inicio);
    explicit TFInmueblesToXml(QWidget *parent = nullptr);
    void Inicializar(const TFiltroListadoInmuebles &filtro) { m_filtro = filtro; }

    QAction *AFormatoOLX;
    void AFormatoOLXExecute();

private:
    TFiltroListadoInmuebles m_filtro;
};
