-- Shared catalogues, companies, users and the company settings row.
-- Neutral DDL: IDENTIDAD is an engine-numbered integer key; SMALLINT 0/1 are
-- Booleans; NUMERIC(19,4) is money; DATE is a day without time.

CREATE TABLE Paises (
  idPais INTEGER PRIMARY KEY,
  Nombre VARCHAR(50) NOT NULL
);

CREATE TABLE Provincias (
  idProvincia INTEGER PRIMARY KEY,
  Nombre VARCHAR(50) NOT NULL,
  idPais INTEGER REFERENCES Paises(idPais)
);

CREATE TABLE Localidades (
  idLocalidad INTEGER PRIMARY KEY,
  Nombre VARCHAR(50) NOT NULL,
  idProvincia INTEGER REFERENCES Provincias(idProvincia)
);
CREATE INDEX IX_Localidades_Provincia ON Localidades(idProvincia);

CREATE TABLE Monedas (
  idMoneda INTEGER PRIMARY KEY,
  Nombre VARCHAR(50) NOT NULL,
  Simbolo VARCHAR(10)
);

CREATE TABLE CondicionesIva (
  idCondIva VARCHAR(2) PRIMARY KEY,
  Descripcion VARCHAR(50),
  FacturacionElectronica SMALLINT
);

CREATE TABLE Estados (
  idEstado INTEGER PRIMARY KEY,
  descripcion VARCHAR(50) NOT NULL
);

CREATE TABLE Operaciones (
  idOperacion INTEGER PRIMARY KEY,
  operacion VARCHAR(50) NOT NULL
);

CREATE TABLE Empresa (
  idEmpresa IDENTIDAD,
  Nombre VARCHAR(100),
  CUIT VARCHAR(50),
  codPostal VARCHAR(50),
  telefonos VARCHAR(100),
  fax VARCHAR(50),
  email VARCHAR(100),
  idcondIva VARCHAR(2),
  rutalogo VARCHAR(255),
  direccion VARCHAR(100),
  horarios VARCHAR(100),
  dias VARCHAR(100),
  web VARCHAR(100),
  ingBrutos VARCHAR(50),
  inicioActividad VARCHAR(50),
  legajoMunicipal VARCHAR(50),
  idProvincia INTEGER,
  idPais INTEGER,
  idLocalidad INTEGER,
  mostrarBienvenida SMALLINT DEFAULT 0,
  facturaIva SMALLINT DEFAULT 0,
  verOrientacionConsumidor SMALLINT DEFAULT 0,
  porcIva NUMERIC(19,4) DEFAULT 0
);

CREATE TABLE Barrios (
  idBarrio IDENTIDAD,
  nombre VARCHAR(50) NOT NULL,
  idLocalidad INTEGER REFERENCES Localidades(idLocalidad),
  fechaAlta DATE,
  fechaMod DATE,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  idUsuario INTEGER,
  estado VARCHAR(1)
);
CREATE INDEX IX_Barrios_Localidad ON Barrios(idEmpresa, idLocalidad);

CREATE TABLE Grupos (
  idGrupo IDENTIDAD,
  Grupo VARCHAR(50) NOT NULL,
  permiteAlta SMALLINT DEFAULT 1,
  permiteModificacion SMALLINT DEFAULT 1,
  permiteBaja SMALLINT DEFAULT 1
);

CREATE TABLE Usuarios (
  idUsuario IDENTIDAD,
  Nombre VARCHAR(100) NOT NULL,
  Alias VARCHAR(100) NOT NULL,
  Password VARCHAR(255),
  idGrupo INTEGER REFERENCES Grupos(idGrupo),
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_Usuarios_Empresa ON Usuarios(idEmpresa);

CREATE TABLE LoginInfo (
  idLoginInfo IDENTIDAD,
  idEmpresa INTEGER,
  idUsuario INTEGER,
  fecha DATE,
  hora VARCHAR(8),
  mac VARCHAR(50)
);

CREATE TABLE ParametrosSistema (
  idParametroSistema INTEGER PRIMARY KEY,
  conectToDefault SMALLINT,
  modoOffline SMALLINT
);

CREATE TABLE EntidadesRecaudadoras (
  idRecaudadora IDENTIDAD,
  nombre VARCHAR(100) NOT NULL,
  sumaComoEntrada SMALLINT DEFAULT 0,
  restaComoSalida SMALLINT DEFAULT 0,
  divideGanancias SMALLINT DEFAULT 0,
  porcentajeGanancias NUMERIC(19,4) DEFAULT 0 NOT NULL,
  enteFiscal SMALLINT DEFAULT 0,
  razonSocial VARCHAR(100),
  direccion VARCHAR(100),
  telefonos VARCHAR(100),
  horarios VARCHAR(100),
  dias VARCHAR(100),
  rutaLogo VARCHAR(255),
  cuit VARCHAR(50),
  ingBrutos VARCHAR(50),
  inicioActividad VARCHAR(50),
  codPostal VARCHAR(50),
  idPais INTEGER,
  idProvincia INTEGER,
  idLocalidad INTEGER,
  idCondIva VARCHAR(2),
  numSucursalInq INTEGER,
  numReciboInq INTEGER,
  numSucursalProp INTEGER,
  numReciboProp INTEGER,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_EntidadesRecaudadoras_Empresa ON EntidadesRecaudadoras(idEmpresa);

CREATE TABLE Parametros (
  idEmpresa INTEGER PRIMARY KEY REFERENCES Empresa(idEmpresa),
  CalculoComisionAlq VARCHAR(1) DEFAULT 'A',
  rutaInstalacion VARCHAR(255) DEFAULT '',
  rutaBackup VARCHAR(255) DEFAULT 'C:\',
  rutaBackupRemoto VARCHAR(255) DEFAULT '',
  ftpHost VARCHAR(100) DEFAULT '',
  ftpUser VARCHAR(100) DEFAULT '',
  ftpPassword VARCHAR(255) DEFAULT '',
  versionInstalada VARCHAR(50) DEFAULT 'No detectada',
  smtpServer VARCHAR(100) DEFAULT '',
  smtpUser VARCHAR(100) DEFAULT '',
  smtpPassword VARCHAR(255) DEFAULT '',
  fechaUltBackup TIMESTAMP,
  porcMoraDiario NUMERIC(19,4) DEFAULT 0,
  topeFacturableAlq NUMERIC(19,4) DEFAULT 0,
  CantCopiasReciboInq INTEGER DEFAULT 0,
  CantCopiasReciboProp INTEGER DEFAULT 0,
  CantCopiasFactProp INTEGER DEFAULT 0,
  MargenTopImpInq INTEGER DEFAULT 10,
  MargenleftImpInq INTEGER DEFAULT 10,
  MargenTopImpProp INTEGER DEFAULT 10,
  MargenleftImpProp INTEGER DEFAULT 10,
  MargenTopFactProp INTEGER DEFAULT 10,
  MargenleftFactProp INTEGER DEFAULT 10,
  NumSucursalInq INTEGER DEFAULT -1,
  NumSucursalProp INTEGER DEFAULT -1,
  NumReciboInq INTEGER DEFAULT -1,
  NumReciboProp INTEGER DEFAULT -1,
  idFormatoImpPagoInq INTEGER DEFAULT 1,
  idFormatoImpPagoProp INTEGER DEFAULT 1,
  opcionBackup INTEGER DEFAULT 3,
  diasRecordatorioBackup INTEGER DEFAULT 0,
  MesesVistaReserva INTEGER DEFAULT 2,
  MesesVistaVenta INTEGER DEFAULT 2,
  cantMesesAvisoVtoContrato INTEGER DEFAULT 1,
  idFormatoImpGenerica INTEGER DEFAULT 1,
  idFormatoFichaInmueble INTEGER DEFAULT 1,
  decimalesComision INTEGER DEFAULT 4,
  formatoDescInmueble INTEGER DEFAULT 0,
  porcComisionAlq NUMERIC(19,4) DEFAULT 0,
  porcFacturableAlq NUMERIC(19,4) DEFAULT 0,
  AlqGarantizados SMALLINT DEFAULT 0,
  BuscarSolicitudesAltaInmueble SMALLINT DEFAULT 0,
  permiteAltaZona SMALLINT DEFAULT 0,
  verCajaAlquileres SMALLINT DEFAULT 1,
  verCajaVentas SMALLINT DEFAULT 1,
  verCajaGeneral SMALLINT DEFAULT 1,
  verCGTotales SMALLINT DEFAULT 1,
  verCGEntSal SMALLINT DEFAULT 1,
  verCGBalance SMALLINT DEFAULT 0,
  verCGAllMov SMALLINT DEFAULT 1,
  imprimirResumenLiquidacion SMALLINT DEFAULT 0,
  analizarComoCajaDiara SMALLINT DEFAULT 0,
  verCtosProgEnPagos SMALLINT DEFAULT 0,
  verAtributosDinamicos SMALLINT DEFAULT 0,
  comisionFacturable SMALLINT DEFAULT 0,
  verADAlquileres SMALLINT DEFAULT 1,
  verADVentas SMALLINT DEFAULT 1,
  verADConsorcios SMALLINT DEFAULT 1,
  verADAgenda SMALLINT DEFAULT 0,
  verADInternet SMALLINT DEFAULT 1,
  verADSolicitudes SMALLINT DEFAULT 1,
  verADUtiles SMALLINT DEFAULT 1,
  verADCuentas SMALLINT DEFAULT 1,
  verTituloInmueble SMALLINT DEFAULT 0,
  verDatosExtrasInmueble SMALLINT DEFAULT 0,
  verPropImpInquilino SMALLINT DEFAULT 0,
  verTasacionInmueble SMALLINT DEFAULT 0,
  permiteGastoFijoPorcetaje SMALLINT DEFAULT 0,
  verTareasDerivadas SMALLINT DEFAULT 0,
  verSaldoCtaCteConsorcios SMALLINT DEFAULT 0,
  cambiarLetraRecibo SMALLINT DEFAULT 0,
  webPropia SMALLINT DEFAULT 0,
  modoOptimizado SMALLINT DEFAULT 0,
  permiteExcluirGastos SMALLINT DEFAULT 0,
  interesPagosparcialesCO SMALLINT DEFAULT 0,
  permiteImportarConsorcios SMALLINT DEFAULT 0,
  generarNroReciboConsorcios SMALLINT DEFAULT 0,
  confirmarLiquidacion SMALLINT DEFAULT 0,
  generarNroReciboVentas SMALLINT DEFAULT 0,
  nroReciboPorConsorcio SMALLINT DEFAULT 0,
  NoCapitalizarInteresesCO SMALLINT DEFAULT 0,
  buscarConClic SMALLINT DEFAULT 0,
  configurarColumnasEntidad SMALLINT DEFAULT 0,
  configurarBuscadorEntidad SMALLINT DEFAULT 0,
  ocultarDuedaPagosAlquiler SMALLINT DEFAULT 0,
  ocultarDashborad SMALLINT DEFAULT 0
);

-- Built-in rows.
INSERT INTO Paises (idPais, Nombre) VALUES (1, 'Argentina');

INSERT INTO Provincias (idProvincia, Nombre, idPais) VALUES
 (1, 'Buenos Aires', 1), (2, 'Buenos Aires-GBA', 1), (3, 'Capital Federal', 1), (4, 'Catamarca', 1),
 (5, 'Chaco', 1), (6, 'Chubut', 1), (7, 'Córdoba', 1), (8, 'Corrientes', 1), (9, 'Entre Ríos', 1),
 (10, 'Formosa', 1), (11, 'Jujuy', 1), (12, 'La Pampa', 1), (13, 'La Rioja', 1), (14, 'Mendoza', 1),
 (15, 'Misiones', 1), (16, 'Neuquén', 1), (17, 'Río Negro', 1), (18, 'Salta', 1), (19, 'San Juan', 1),
 (20, 'San Luis', 1), (21, 'Santa Cruz', 1), (22, 'Santa Fe', 1), (23, 'Santiago del Estero', 1),
 (24, 'Tierra del Fuego', 1), (25, 'Tucumán', 1);

INSERT INTO Monedas (idMoneda, Nombre, Simbolo) VALUES (1, 'Pesos', '$'), (2, 'Dólares', 'U$S');

INSERT INTO CondicionesIva (idCondIva, Descripcion, FacturacionElectronica) VALUES
 ('CF', 'Consumidor Final', 0), ('EX', 'Excento', 0), ('NC', 'No Categorizado', 0),
 ('RI', 'IVA Responsable Inscripto', 1), ('RM', 'Responsable Monotributo', 1);

INSERT INTO Estados (idEstado, descripcion) VALUES
 (1, 'Disponible'), (2, 'Vendido'), (3, 'Alquilado'), (4, 'Reservado para Venta'),
 (5, 'Reservado para Alquiler'), (6, 'Archivado');

INSERT INTO Operaciones (idOperacion, operacion) VALUES
 (1, 'Alquiler'), (2, 'Venta'), (3, 'Pre Venta'), (8, 'Alquiler Temporario'), (9, 'Venta Financiada');

INSERT INTO ParametrosSistema (idParametroSistema, conectToDefault, modoOffline) VALUES (1, 1, 1);

-- Company 1 is the template that new accounts copy their settings from.
INSERT INTO Empresa (idEmpresa, Nombre, idPais, idProvincia, idLocalidad) VALUES (1, 'Empresa modelo', 1, -1, -1);
INSERT INTO Parametros (idEmpresa) VALUES (1);

INSERT INTO Grupos (idGrupo, Grupo, permiteAlta, permiteModificacion, permiteBaja) VALUES (1, 'Administradores', 1, 1, 1);
