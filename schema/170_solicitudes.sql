-- Client requests: what the client looks for (types, place, operation,
-- price range, bedrooms, wanted features), its follow-ups and the states a
-- follow-up can take. The -1/-2 values of the type, place, operation and
-- currency columns mean "any"/"none" and match no reference row, so those
-- columns carry no foreign key.
ALTER TABLE SL_Solicitudes ADD COLUMN obs TEXT;
ALTER TABLE SL_Solicitudes ADD COLUMN idTipoInmueble INTEGER DEFAULT -1;
ALTER TABLE SL_Solicitudes ADD COLUMN idTipoInmueble2 INTEGER DEFAULT -2;
ALTER TABLE SL_Solicitudes ADD COLUMN idTipoInmueble3 INTEGER DEFAULT -2;
ALTER TABLE SL_Solicitudes ADD COLUMN idPais INTEGER DEFAULT -1;
ALTER TABLE SL_Solicitudes ADD COLUMN idProvincia INTEGER DEFAULT -1;
ALTER TABLE SL_Solicitudes ADD COLUMN idLocalidad INTEGER DEFAULT -1;
ALTER TABLE SL_Solicitudes ADD COLUMN idOperacion INTEGER DEFAULT -1;
ALTER TABLE SL_Solicitudes ADD COLUMN idMoneda INTEGER DEFAULT -1;
ALTER TABLE SL_Solicitudes ADD COLUMN cocina SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN lavadero SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN comedor SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN terraza SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN jardin SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN garaje SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN armario SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN calefaccion SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN muebles SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN luz SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN agua SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN gas SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN aire SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN telefono SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN cable SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN asfalto SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN cloaca SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN activa SMALLINT DEFAULT 1;
ALTER TABLE SL_Solicitudes ADD COLUMN rangoDePrecios SMALLINT DEFAULT 0;
ALTER TABLE SL_Solicitudes ADD COLUMN precioDesde NUMERIC(19,4);
ALTER TABLE SL_Solicitudes ADD COLUMN precioHasta NUMERIC(19,4);
ALTER TABLE SL_Solicitudes ADD COLUMN cantDormitorios INTEGER;
ALTER TABLE SL_Solicitudes ADD COLUMN fechaAlta DATE;
ALTER TABLE SL_Solicitudes ADD COLUMN fechaMod DATE;
ALTER TABLE SL_Solicitudes ADD COLUMN idUsuario INTEGER;
ALTER TABLE SL_Solicitudes ADD COLUMN estado VARCHAR(1);
-- The list reads by company and date; the finder and the dashboard by
-- company and the open flag.
CREATE INDEX IX_SL_Solicitudes_EmpresaFecha ON SL_Solicitudes(idEmpresa, fecha);
CREATE INDEX IX_SL_Solicitudes_EmpresaActiva ON SL_Solicitudes(idEmpresa, activa);

CREATE TABLE SL_EstadosSeguimiento (
  idEstadoSeguimiento INTEGER PRIMARY KEY,
  Descripcion VARCHAR(50)
);
INSERT INTO SL_EstadosSeguimiento (idEstadoSeguimiento, Descripcion) VALUES (1, 'Nuevo');
INSERT INTO SL_EstadosSeguimiento (idEstadoSeguimiento, Descripcion) VALUES (2, 'En curso');
INSERT INTO SL_EstadosSeguimiento (idEstadoSeguimiento, Descripcion) VALUES (3, 'Interesado');
INSERT INTO SL_EstadosSeguimiento (idEstadoSeguimiento, Descripcion) VALUES (4, 'No interesado');
INSERT INTO SL_EstadosSeguimiento (idEstadoSeguimiento, Descripcion) VALUES (5, 'Cerrado');

-- Follow-ups: the rest of the columns. A follow-up's property stays null
-- when none was offered.
ALTER TABLE SL_SeguimientosDeSolicitud ADD COLUMN fecha DATE;
ALTER TABLE SL_SeguimientosDeSolicitud ADD COLUMN detalle VARCHAR(255);
ALTER TABLE SL_SeguimientosDeSolicitud ADD COLUMN idEstado INTEGER REFERENCES SL_EstadosSeguimiento(idEstadoSeguimiento);
ALTER TABLE SL_SeguimientosDeSolicitud ADD COLUMN respuesta VARCHAR(255);
ALTER TABLE SL_SeguimientosDeSolicitud ADD COLUMN diasRecordatorio INTEGER DEFAULT 0;
-- The request's own follow-ups and the reminders of one user, read on every
-- activation of the main window (the property has its index already).
CREATE INDEX IX_SL_Seguimientos_Solicitud ON SL_SeguimientosDeSolicitud(idSolicitud);
CREATE INDEX IX_SL_Seguimientos_Recordatorio ON SL_SeguimientosDeSolicitud(idUsuario, diasRecordatorio);
