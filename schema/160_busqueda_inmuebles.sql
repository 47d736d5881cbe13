-- What the property list, the picker and the price list read besides the
-- property itself: the rows of other registers that tie a property down
-- (each register adds the rest of its columns later, its company column
-- among them), the sale price adjustments and instalments, and each
-- company's own columns and search field for its lists. The indexes serve the list's filters, the look-up by
-- code, the operation filter and the delete check (one per related table).

CREATE TABLE ReservasDeVenta (
  idReserva IDENTIDAD,
  idInmueble INTEGER REFERENCES Inmuebles(idInmueble)
);
CREATE INDEX IX_ReservasDeVenta_Inmueble ON ReservasDeVenta(idInmueble);

CREATE TABLE ReservasDeAlquiler (
  idReserva IDENTIDAD,
  idInmueble INTEGER REFERENCES Inmuebles(idInmueble),
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_ReservasDeAlquiler_Inmueble ON ReservasDeAlquiler(idInmueble);

CREATE TABLE SL_SeguimientosDeSolicitud (
  idSeguimiento IDENTIDAD,
  idSolicitud INTEGER REFERENCES SL_Solicitudes(idSolicitud),
  idInmueble INTEGER REFERENCES Inmuebles(idInmueble),
  idUsuario INTEGER
);
CREATE INDEX IX_SL_SeguimientosDeSolicitud_Inmueble ON SL_SeguimientosDeSolicitud(idInmueble);

CREATE TABLE AlquilerTemporalEnc (
  idAlquilerTemporal IDENTIDAD,
  idInmueble INTEGER REFERENCES Inmuebles(idInmueble)
);
CREATE INDEX IX_AlquilerTemporalEnc_Inmueble ON AlquilerTemporalEnc(idInmueble);

-- A sale stands until it is cancelled; it is finished when it has its deed
-- and every instalment is paid.
ALTER TABLE Ventas ADD COLUMN cancelado SMALLINT DEFAULT 0;
ALTER TABLE Ventas ADD COLUMN idEscriturizacion INTEGER;
CREATE INDEX IX_Ventas_Inmueble ON Ventas(idInmueble);

CREATE TABLE AjustesPrecioVenta (
  idAjuste IDENTIDAD,
  idVenta INTEGER NOT NULL REFERENCES Ventas(idVenta),
  saldoGenerado NUMERIC(19,4)
);
CREATE INDEX IX_AjustesPrecioVenta_Venta ON AjustesPrecioVenta(idVenta, idAjuste);

CREATE TABLE FormasDePagoVentas (
  idFormaDePago IDENTIDAD,
  idVenta INTEGER NOT NULL REFERENCES Ventas(idVenta),
  fechapago DATE
);
CREATE INDEX IX_FormasDePagoVentas_Venta ON FormasDePagoVentas(idVenta);

-- Read only by the program: the rows are prepared for each company.
-- Entity 1 is the contract list, entity 2 the property list.
CREATE TABLE ConfiguracionColumnasEntidad (
  idConfiguracion IDENTIDAD,
  columna INTEGER,
  nombreColumna VARCHAR(50),
  nombreVisible VARCHAR(50),
  posicion INTEGER,
  idEntidad INTEGER,
  idUsuario INTEGER,
  ancho INTEGER,
  visible SMALLINT,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_ConfiguracionColumnasEntidad_Empresa ON ConfiguracionColumnasEntidad(idEmpresa, idEntidad);

CREATE TABLE ConfiguracionBuscadorEntidad (
  idConfiguracion IDENTIDAD,
  campoDeBusqueda VARCHAR(50),
  idUsuario INTEGER,
  idEntidad INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_ConfiguracionBuscadorEntidad_Empresa ON ConfiguracionBuscadorEntidad(idEmpresa, idEntidad);

CREATE INDEX IX_Inmuebles_EmpresaArchivadoEstado ON Inmuebles(idEmpresa, archivado, idEstado);
CREATE INDEX IX_OperacionesDeInmueble_Operacion ON OperacionesDeInmueble(idOperacion, idInmueble);
