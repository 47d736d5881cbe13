#pragma once
// The picture dialogs of a property and the editor's image pages.
//
// TFImagenABM: title, the two flags and the chosen file of one image; the
// kind (ConfigurarImagenPrincipal...) fixes the flags. A single image is
// stored re-encoded at quality 50 when the dialog is accepted.
// TFPreviewImagen: one picture, full size in a resizable window.
// TSolapaImagenes: the editor's "Imágenes" tab with its four pages; every
// change stays in the editor's data module until the editor saves.
//
// Pictures are read by TCargadorImagenes off the interface thread, so a
// dead image server never holds the window.
#include "base/CapaVentanas.h"
#include "clients/rules/ImagenABM.h"
#include "widgets/DialogoBase.h"
#include <QTabWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class TCargadorImagenes;
class TDM_Inmuebles;

// A picture shown centred and proportional on a white panel.
class TVisorImagen : public QLabel {
    Q_OBJECT
public:
    explicit TVisorImagen(QWidget *parent = nullptr);
    void SetImagen(const QImage &imagen);
    void SetTexto(const QString &texto); // "Sin Imágenes" in place of a picture
    QImage Imagen() const { return m_imagen; }

signals:
    void DobleClick();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void Pintar();
    QImage m_imagen;
};

class TFImagenABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFImagenABM(QWidget *parent = nullptr);
    // ocupadas: the stored paths of the property's other images.
    void Inicializar(QChar modo, const QString &titulo, const QString &rutaOrigen, const QString &ruta, const QString &codigo,
                     bool fotoPrincipal, bool publicarEnWeb, const QStringList &ocupadas = {});
    void Configurar(ImagenABM::TTipo tipo);
    ImagenABM::TDatos Datos() const { return m_datos; }

    QLineEdit *ETitulo;
    QCheckBox *CBPrincipal, *CBPublicarEnWeb;
    TVisorImagen *IImagen;
    QAction *ABuscarImagen;
    void ABuscarImagenExecute();
    // The file chosen as if picked in the open dialog.
    bool ElegirArchivo(const QString &archivo);
    void AAceptarExecute() override;

private:
    TCargadorImagenes *m_cargador;
    QString m_codigo, m_ruta;
    QStringList m_ocupadas;
    ImagenABM::TEleccion m_eleccion;
    ImagenABM::TDatos m_datos;
};

class TFPreviewImagen : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFPreviewImagen(QWidget *parent = nullptr);
    void MostrarImagen(const QString &ruta, const QString &codigo);
    TVisorImagen *IImagen;

private:
    TCargadorImagenes *m_cargador;
};

class TSolapaImagenes : public QTabWidget {
    Q_OBJECT
public:
    enum TPagina { Principal, Publicas, Privadas, Mapa };
    // codigo: the code shown in the editor header, read when needed.
    TSolapaImagenes(TDM_Inmuebles *dm, std::function<QString()> codigo, QWidget *parent = nullptr);
    // Detail mode: no add, change or delete.
    void SoloLectura(bool soloLectura);
    void MostrarImagenActual();
    int FilaActual() const; // row of qImagenes, -1 when the page's list is empty

    QTableView *DBSGImagenesPublicas, *DBSGImagenesPrivadas;
    TVisorImagen *Visores[4];
    QAction *AAltaMultipleImagenes;
    QList<QAction *> AccionesEdicion;
    QWidget *PMapaServicio; // coordinates and the map buttons (the editor fills it)

    void Agregar();
    void ModificarActual();
    void EliminarActual();
    void AAltaMultipleImagenesExecute();
    void IImagenDblClick();

private:
    ImagenABM::TTipo TipoDePagina() const;
    QWidget *CrearPagina(TPagina p, const QString &nota);
    TDM_Inmuebles *m_dm;
    std::function<QString()> m_codigo;
    TCargadorImagenes *m_cargador;
};
