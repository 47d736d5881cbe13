#pragma once
// The image rows of the open property (qImagenes of TDM_Inmuebles) as the
// image pages and the image dialog change them: the kind of an image decides
// its flags, a property holds at most one main photo and one map image, and
// every picture file is written under the property's images folder with a
// name no other image of the property uses (two chosen files called alike
// never overwrite each other's picture).
//
// Rows stay pending in the data module until the editor saves, and so do
// their pictures: a chosen picture waits in the data module's own temporary
// folder and reaches the property's images folder only after the save
// committed (TDM_Inmuebles::Guardar), under the code the save gave. A
// cancelled editor or a refused save leaves no file behind.
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TDM_Inmuebles;

namespace ImagenABM {
enum class TTipo { Principal, Publica, Privada, Ubicacion, Varias };

// What the image dialog returns.
struct TDatos {
    QString titulo;
    QString rutaOrigen; // the file chosen in this run of the dialog; empty when none
    QString ruta;       // the stored copy
    bool fotoPrincipal = false;
    bool publicarEnWeb = false;
    QImage imagen;      // the picture chosen in this run, stored re-encoded; null when none
};

// The dialog's fixed boxes and title of a kind (not for Varias).
struct TConfiguracion {
    bool principal;
    bool publicarEnWeb;
    QString titulo;
};
TConfiguracion Configuracion(TTipo tipo);

// The columns a row gets when added (audit 'A', sincronizada null) or
// changed (audit 'M'; sincronizada 0 so the file is uploaded again, except
// the map image, which keeps its mark).
QVariantMap ValoresAlta(TTipo tipo, const TDatos &d);
QVariantMap ValoresModificacion(TTipo tipo, const TDatos &d);

// The kind a row keeps when changed from a page: the public list also shows
// the main photo and the map image, and changing one of them there must not
// take away what it is.
TTipo TipoParaModificar(TTipo pagina, const QVariant &fotoPrincipal, const QVariant &mapa);

// Why an image of that kind cannot be added now (no property type, a second
// main photo or map image); empty when it can.
QString ControlAlta(const TDM_Inmuebles &dm, TTipo tipo);
// The accept's checks of the dialog, as "- " lines.
QStringList Validar(const QString &titulo, const QString &ruta, const QString &rutaOrigen);

// The stored paths of every image row of the property but `excepto` (-1: none).
QStringList RutasOcupadas(const TDM_Inmuebles &dm, int excepto = -1);

// A file chosen in the dialog: decoded and given the path it will be stored
// at (nothing is written). Raises EZupel "No se pudo cargar la imagen: : ...".
struct TEleccion {
    QImage imagen;
    QString ruta;
    QString rutaOrigen;
};
TEleccion Elegir(const QString &codigo, const QString &archivo, const QStringList &ocupadas);

// Adds or changes the row; returns its index in qImagenes. A chosen picture
// (d.imagen) is written, re-encoded, to the data module's temporary folder.
// Raises EZupel "No se pudo cargar la imagen: : ..." when it cannot be.
int Agregar(TDM_Inmuebles &dm, TTipo tipo, const TDatos &d);
void Modificar(TDM_Inmuebles &dm, int fila, TTipo tipo, const TDatos &d);

// "Agregar varias imágenes": each file copied unchanged (to the temporary
// folder until the save) under a free name, one public row per file titled
// "Imagen 0", "Imagen 1", ... in the given order. Raises EZupel on the first
// failure; rows already added stay pending.
void AgregarVarias(TDM_Inmuebles &dm, const QString &codigo, const QStringList &archivos);
}
