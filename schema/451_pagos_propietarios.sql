-- Owner payments, settlements, owner concepts, fee invoices and settlement
-- alarms: the columns their writers fill, beyond the keys and references the
-- tenant side already needed.

-- An owner payment (or a settlement invoice): its money, currency, the
-- collecting entity it went through, and the settlement invoice it is.
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN honorariosInmo NUMERIC(19,4);
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN total NUMERIC(19,4);
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN porcIva NUMERIC(19,4);
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN ivaHonorarios NUMERIC(19,4);
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN idMoneda INTEGER REFERENCES Monedas(idMoneda);
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN obs VARCHAR(255);
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN idRecaudadora INTEGER REFERENCES EntidadesRecaudadoras(idRecaudadora);
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN idCondIVA VARCHAR(2);
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN detalleLibre SMALLINT;
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN idFactura INTEGER;
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN fechaAlta DATE;
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN fechaMod DATE;
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN idUsuario INTEGER;
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN estado VARCHAR(1);
-- A settlement writes each of its invoices once; plain owner payments have
-- no settlement and are left out. Receipt numbers carry no unique index: a
-- series may be lowered on purpose and repeat numbers.
CREATE UNIQUE INDEX UX_PagosAlquilerPropEnc_Factura ON PagosAlquilerPropEnc(idLiquidacion, idFactura) WHERE idLiquidacion IS NOT NULL;
CREATE INDEX IX_PagosAlquilerPropEnc_Facturacion ON PagosAlquilerPropEnc(idFacturacion);
CREATE INDEX IX_PagosAlquilerPropEnc_EmpresaProp ON PagosAlquilerPropEnc(idEmpresa, idPropietario, idMoneda, fecha);

-- The extra items of an owner payment. A 100-character owner concept becomes
-- an item with a prefix, hence 150.
ALTER TABLE PagosAlquilerPropDet ADD COLUMN descripcion VARCHAR(150);
ALTER TABLE PagosAlquilerPropDet ADD COLUMN monto NUMERIC(19,4);
CREATE INDEX IX_PagosAlquilerPropDet_Pago ON PagosAlquilerPropDet(idPagoAlquilerProp);

-- Owner concepts: whether applying one writes a cash row, and through which
-- collecting entity.
ALTER TABLE ConceptosProgramadosPropietarios ADD COLUMN incluirEnCaja SMALLINT;
ALTER TABLE ConceptosProgramadosPropietarios ADD COLUMN idRecaudadora INTEGER REFERENCES EntidadesRecaudadoras(idRecaudadora);
CREATE INDEX IX_ConceptosProgramadosPropietarios_Mes ON ConceptosProgramadosPropietarios(idAlquiler, anio, mes);
CREATE INDEX IX_ConceptosProgramadosPropietarios_Aplicado ON ConceptosProgramadosPropietarios(idPagoAplicado);

-- A settlement: the period it covers, its total, VAT and entity.
ALTER TABLE LiquidacionesPropietarios ADD COLUMN hora VARCHAR(5);
ALTER TABLE LiquidacionesPropietarios ADD COLUMN total NUMERIC(19,4);
ALTER TABLE LiquidacionesPropietarios ADD COLUMN mesLiquidado INTEGER;
ALTER TABLE LiquidacionesPropietarios ADD COLUMN anioLiquidado INTEGER;
ALTER TABLE LiquidacionesPropietarios ADD COLUMN mesLiquidadoHasta INTEGER;
ALTER TABLE LiquidacionesPropietarios ADD COLUMN anioLiquidadoHasta INTEGER;
ALTER TABLE LiquidacionesPropietarios ADD COLUMN idCondIVA VARCHAR(2);
ALTER TABLE LiquidacionesPropietarios ADD COLUMN depositadoEnBanco SMALLINT;
ALTER TABLE LiquidacionesPropietarios ADD COLUMN porcIva NUMERIC(19,4);
ALTER TABLE LiquidacionesPropietarios ADD COLUMN idRecaudadora INTEGER REFERENCES EntidadesRecaudadoras(idRecaudadora);
ALTER TABLE LiquidacionesPropietarios ADD COLUMN idUsuario INTEGER;
ALTER TABLE LiquidacionesPropietarios ADD COLUMN fechaAlta DATE;
ALTER TABLE LiquidacionesPropietarios ADD COLUMN fechaMod DATE;
ALTER TABLE LiquidacionesPropietarios ADD COLUMN estado VARCHAR(1);
CREATE INDEX IX_LiquidacionesPropietarios_Fecha ON LiquidacionesPropietarios(idEmpresa, fecha);
CREATE INDEX IX_LiquidacionesPropietarios_PropFecha ON LiquidacionesPropietarios(idEmpresa, idPropietario, fecha);

-- Income and expense lines of a settlement.
ALTER TABLE IngresosLiquidacion ADD COLUMN descripcion VARCHAR(150);
ALTER TABLE IngresosLiquidacion ADD COLUMN monto NUMERIC(19,4);
ALTER TABLE IngresosLiquidacion ADD COLUMN idFactura INTEGER;
CREATE INDEX IX_IngresosLiquidacion_Liquidacion ON IngresosLiquidacion(idLiquidacion);
ALTER TABLE EgresosLiquidacion ADD COLUMN descripcion VARCHAR(150);
ALTER TABLE EgresosLiquidacion ADD COLUMN monto NUMERIC(19,4);
CREATE INDEX IX_EgresosLiquidacion_Liquidacion ON EgresosLiquidacion(idLiquidacion);

-- Fee invoices to owners: numbered by the agency, one number once.
ALTER TABLE FacturasPropietariosEnc ADD COLUMN fecha DATE;
ALTER TABLE FacturasPropietariosEnc ADD COLUMN idPropietario INTEGER REFERENCES Personas(idPersona);
ALTER TABLE FacturasPropietariosEnc ADD COLUMN idInmueble INTEGER REFERENCES Inmuebles(idInmueble);
ALTER TABLE FacturasPropietariosEnc ADD COLUMN idMoneda INTEGER REFERENCES Monedas(idMoneda);
ALTER TABLE FacturasPropietariosEnc ADD COLUMN total NUMERIC(19,4);
ALTER TABLE FacturasPropietariosEnc ADD COLUMN nroSucursal INTEGER;
ALTER TABLE FacturasPropietariosEnc ADD COLUMN nroComprobante INTEGER;
ALTER TABLE FacturasPropietariosEnc ADD COLUMN fechaAlta DATE;
ALTER TABLE FacturasPropietariosEnc ADD COLUMN fechaMod DATE;
ALTER TABLE FacturasPropietariosEnc ADD COLUMN idUsuario INTEGER;
ALTER TABLE FacturasPropietariosEnc ADD COLUMN estado VARCHAR(1);
CREATE UNIQUE INDEX UX_FacturasPropietariosEnc_Numero ON FacturasPropietariosEnc(idEmpresa, nroSucursal, nroComprobante);
CREATE INDEX IX_FacturasPropietariosEnc_Fecha ON FacturasPropietariosEnc(idEmpresa, fecha);

-- Settlement alarms belong to an owner; one without a contract applies to
-- every contract of the owner. The earlier stand-in hung each alarm from a
-- contract and could not say "every contract"; it never had a writer.
DROP TABLE AlarmasDeLiquidacion;
CREATE TABLE AlarmasDeLiquidacion (
  idAlarmaLiquidacion IDENTIDAD,
  idAlarma INTEGER REFERENCES Alarmas(idAlarma),
  descripcion VARCHAR(255),
  idPropietario INTEGER REFERENCES Personas(idPersona),
  idAlquiler INTEGER REFERENCES Alquileres(idAlquiler),
  mesInicial INTEGER,
  anioInicial INTEGER,
  repetir SMALLINT DEFAULT 0,
  activa SMALLINT DEFAULT 1
);
CREATE INDEX IX_AlarmasDeLiquidacion_Propietario ON AlarmasDeLiquidacion(idPropietario, activa);
CREATE INDEX IX_AlarmasDeLiquidacion_Alquiler ON AlarmasDeLiquidacion(idAlquiler);

-- Each agency reaches only its own rows on the shared server.
AISLAR AlarmasDeLiquidacion POR idPropietario EN Personas(idPersona);
AISLAR AlarmasDeLiquidacion REFERENCIAS idAlquiler EN Alquileres(idAlquiler), idAlarma EN Alarmas(idAlarma);
AISLAR PagosAlquilerPropEnc REFERENCIAS idRecaudadora EN EntidadesRecaudadoras(idRecaudadora);
AISLAR LiquidacionesPropietarios REFERENCIAS idRecaudadora EN EntidadesRecaudadoras(idRecaudadora);
AISLAR ConceptosProgramadosPropietarios REFERENCIAS idRecaudadora EN EntidadesRecaudadoras(idRecaudadora);
AISLAR FacturasPropietariosEnc REFERENCIAS idPropietario EN Personas(idPersona), idInmueble EN Inmuebles(idInmueble);
