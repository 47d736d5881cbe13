#pragma once
// The pictures of the company and their upload to the image server, from
// which every other machine (and the web) reads what it lacks.
//
// The list has three origins: 1 the property images (with their own
// "sincronizada" mark), 2 the comparables of appraisals and 3 the appraisal
// location pictures (these two have no mark: they always read as
// synchronised and every run sends them again). Only files that exist on
// this machine are uploaded, to
// "/public_html/Varentis/ImagenesEmpresas/<company>/<code>/<file name>"
// under the FTP user's login folder, the same tree the image server
// publishes.
//
// The run (Sincronizar) uses one FTP connection for all its files; a folder
// error, a server that takes no first byte within 8 seconds or a transfer
// that stalls ends the run with the reason, and every mark already set stays.
#include "net/Ftp.h"
#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>

namespace ImagenesAPublicar {
struct TFila {
    int origen = 1;
    int id = 0;
    QString titulo;
    QString ruta;
    QString codigo;
    int idInmueble = 0;
    bool sincronizada = false;
};

// The company's images in code order; soloWeb leaves out the private
// property images (comparables and location pictures stay).
QVector<TFila> Leer(bool soloWeb, const QSqlDatabase &db = {});
// How many property images of the company are not yet on the server (the
// dashboard's count).
// Takes the company and the connection so a worker can ask on its own one.
int CantidadSinSincronizar(int idEmpresa, const QSqlDatabase &db = {});
// The state text: "Sincronizada", "Disponible para sincronizar en Internet"
// when the file is on this machine, otherwise the long text of a missing file.
QString TextoEstado(const TFila &f);
inline const QString NoExiste =
    QStringLiteral("Esta imagen no existe en la ruta indicada ( Debe ser sincronizada desde la PC donde fue cargada )");
// Marks a property image as uploaded (its own statement: an upload that
// happened stays recorded whatever follows).
void MarcarSincronizada(int idImagen, const QSqlDatabase &db = {});

// The lines of the failure messages (connection, upload) with the maker's
// contacts this installation has; the upload's names the firewall help
// page (setting "UrlAyudaFirewall"), which AyudaFirewall gives.
QStringList LineasErrorConexion(const QString &detalle);
QStringList LineasErrorSubida(const QString &detalle);
QString AyudaFirewall();

// The company's folder on the image server ("/public_html/Varentis/
// ImagenesEmpresas/<company>", taken from the FTP account's own root, which
// the web server publishes as UrlImagenesEmpresas) and a property's folder in it.
QString CarpetaEmpresa(int idEmpresa);
QString CarpetaRemota(int idEmpresa, const QString &codigo);

struct TAvance {
    int procesadas = 0;  // rows visited, the current one included
    int total = 0;
    int porcentajeArchivo = 0; // of the file being sent
};
struct TResultado {
    bool ok = true;
    bool conexion = false; // failed at connecting (else at a folder or an upload)
    QString error;
    int subidas = 0;
};
struct TConfiguracion {
    Ftp::TServidor servidor;
    int idEmpresa = 0;
    int msSinArranque = 8000;
    int segundosSinDatos = 60;
};
// Uploads the rows that need it (unmarked property images and every
// comparable and location picture whose file exists here), in order.
// marcar(id) is called right after each property image's upload;
// avance after each row and during each file; detener stops after the
// current row. Runs on any thread.
TResultado Sincronizar(const QVector<TFila> &filas, const TConfiguracion &config, const std::function<void(int idImagen)> &marcar,
                       const std::function<void(const TAvance &)> &avance = {}, const std::atomic_bool *detener = nullptr);

// The list as the window's grid shows it. The state column is worked out
// only for the rows that are painted (a stat per row would cost seconds on
// a long list) and remembered until the list is reloaded.
class TModelo : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumna { Estado, Codigo, Titulo, Ruta, Existe, Columnas };
    using QAbstractTableModel::QAbstractTableModel;
    void SetFilas(QVector<TFila> filas);
    const TFila &Fila(int i) const { return m_filas.at(i); }
    const QVector<TFila> &Filas() const { return m_filas; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<TFila> m_filas;
    mutable QVector<QString> m_estados;
};
}
