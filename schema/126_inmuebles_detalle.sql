-- What hangs from a property: its operations with their terms, its fixed
-- monthly expenses, portal publications, images, comparables for an
-- appraisal, documents, and the record of each re-entry to the portfolio.
-- Audit columns as everywhere: fechaAlta, fechaMod, idUsuario, idEmpresa, estado.

CREATE TABLE OperacionesDeInmueble (
  idInmueble INTEGER NOT NULL REFERENCES Inmuebles(idInmueble),
  idOperacion INTEGER NOT NULL REFERENCES Operaciones(idOperacion),
  precio NUMERIC(19,4),
  precioCierre NUMERIC(19,4),
  idMoneda INTEGER REFERENCES Monedas(idMoneda),
  porcComisionInmo NUMERIC(19,4),
  porcComComprador NUMERIC(19,4),
  ajuste NUMERIC(19,4),
  obs VARCHAR(200),
  obs2 VARCHAR(200),
  porcComisionFacturable NUMERIC(19,4),
  topeFacturable NUMERIC(19,4),
  precioAConsultarEnWeb SMALLINT,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1),
  PRIMARY KEY (idInmueble, idOperacion)
);

-- Kinds of fixed expense, shared by every company. Ids are given by the
-- program (highest + 1); the payment and settlement engines look some kinds
-- up by code, so the reference codes below must always be present.
CREATE TABLE GastosFijosGenericos (
  idGastoFijoGenerico INTEGER PRIMARY KEY,
  descripcion VARCHAR(50) NOT NULL,
  codigo VARCHAR(50) NOT NULL,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER,
  estado VARCHAR(1)
);
CREATE INDEX IX_GastosFijosGenericos_Codigo ON GastosFijosGenericos(codigo);
INSERT INTO GastosFijosGenericos (idGastoFijoGenerico, descripcion, codigo, estado) VALUES
 (1, 'Agua', 'A', 'A'), (2, 'Tasa municipal', 'B', 'A'), (3, 'Impuesto inmobiliario', 'C', 'A'),
 (4, 'Expensas', 'D', 'A'), (5, 'Luz', 'E', 'A'), (6, 'Fondo de reserva', 'F', 'A'),
 (7, 'Honorarios', 'H', 'A'), (8, 'Mantenimiento de obra', 'MO', 'A');

CREATE TABLE GastosFijosDeInmueble (
  idGastoFijo IDENTIDAD,
  idInmueble INTEGER NOT NULL REFERENCES Inmuebles(idInmueble),
  descripcion VARCHAR(50),
  monto NUMERIC(19,4),
  entregaPagoAlProp SMALLINT,
  trasladaMontoAFactura SMALLINT,
  incluirEnComision SMALLINT,
  calculaPorcentaje SMALLINT,
  solicitarComprobante SMALLINT,
  porcentaje NUMERIC(19,4),
  idGastoFijoGenerico INTEGER REFERENCES GastosFijosGenericos(idGastoFijoGenerico),
  aplicaEnero SMALLINT DEFAULT 0,
  aplicaFebrero SMALLINT DEFAULT 0,
  aplicaMarzo SMALLINT DEFAULT 0,
  aplicaAbril SMALLINT DEFAULT 0,
  aplicaMayo SMALLINT DEFAULT 0,
  aplicaJunio SMALLINT DEFAULT 0,
  aplicaJulio SMALLINT DEFAULT 0,
  aplicaAgosto SMALLINT DEFAULT 0,
  aplicaSeptiembre SMALLINT DEFAULT 0,
  aplicaOctubre SMALLINT DEFAULT 0,
  aplicaNoviembre SMALLINT DEFAULT 0,
  aplicaDiciembre SMALLINT DEFAULT 0,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_GastosFijosDeInmueble_Inmueble ON GastosFijosDeInmueble(idInmueble);

CREATE TABLE PublicacionesDeInmueble (
  idPublicacion IDENTIDAD,
  idInmueble INTEGER NOT NULL REFERENCES Inmuebles(idInmueble),
  portal VARCHAR(50),
  link VARCHAR(255),
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_PublicacionesDeInmueble_Inmueble ON PublicacionesDeInmueble(idInmueble);

CREATE TABLE Imagenes (
  idImagen IDENTIDAD,
  idInmueble INTEGER NOT NULL REFERENCES Inmuebles(idInmueble),
  titulo VARCHAR(50),
  rutaOrigen VARCHAR(255),
  ruta VARCHAR(255),
  fotoPrincipal SMALLINT,
  publicarEnWeb SMALLINT,
  mapa SMALLINT,
  sincronizada SMALLINT,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_Imagenes_Inmueble ON Imagenes(idInmueble);

CREATE TABLE InmueblesComparables (
  idInmuebleComparable IDENTIDAD,
  idInmueble INTEGER NOT NULL REFERENCES Inmuebles(idInmueble),
  idPais INTEGER,
  idProvincia INTEGER,
  idLocalidad INTEGER,
  direccion VARCHAR(200),
  descripcion TEXT,
  nombreFuente VARCHAR(100),
  telefonoFuente VARCHAR(100),
  linkFuente VARCHAR(100),
  rutaImagen VARCHAR(200),
  piso VARCHAR(50),
  depto VARCHAR(50),
  medidas VARCHAR(100),
  superficie VARCHAR(100),
  valor NUMERIC(19,4),
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_InmueblesComparables_Inmueble ON InmueblesComparables(idInmueble);

CREATE TABLE ReingresosDeInmuebles (
  idReingreso IDENTIDAD,
  idInmueble INTEGER NOT NULL REFERENCES Inmuebles(idInmueble),
  fecha DATE,
  obs VARCHAR(255)
);
CREATE INDEX IX_ReingresosDeInmuebles_Inmueble ON ReingresosDeInmuebles(idInmueble);

-- Files attached to a property; emptied when the property is deleted.
CREATE TABLE Documentos (
  idDocumento IDENTIDAD,
  idInmueble INTEGER NOT NULL REFERENCES Inmuebles(idInmueble),
  ruta VARCHAR(255),
  descripcion VARCHAR(100),
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_Documentos_Inmueble ON Documentos(idInmueble);

-- A contract is active until it ends; the property's active contract is
-- looked up by this pair.
ALTER TABLE Alquileres ADD COLUMN activo SMALLINT DEFAULT 1;
CREATE INDEX IX_Alquileres_InmuebleActivo ON Alquileres(idInmueble, activo);
