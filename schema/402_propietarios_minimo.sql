-- The owner-side rows the tenant side deletes or checks (a settlement and
-- its owner payments, a fee invoice, the owner concepts a guaranteed month
-- applied), with their final keys and references: SQLite cannot add a
-- reference to a table later. The owner payments add their other columns.

-- The months an owner payment covers, and the settlement it went into.
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN mesPagado INTEGER;
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN anioPagado INTEGER;
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN mesPagadoHasta INTEGER;
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN anioPagadoHasta INTEGER;
ALTER TABLE PagosAlquilerPropEnc ADD COLUMN idLiquidacion INTEGER REFERENCES LiquidacionesPropietarios(idLiquidacion);

ALTER TABLE ConceptosProgramadosPropietarios ADD COLUMN descripcion VARCHAR(100);
ALTER TABLE ConceptosProgramadosPropietarios ADD COLUMN idPagoAplicado INTEGER REFERENCES PagosAlquilerPropEnc(idPago);

-- Income and expense lines of a settlement.
CREATE TABLE IngresosLiquidacion (
  idIngresoLiquidacion IDENTIDAD,
  idLiquidacion INTEGER NOT NULL REFERENCES LiquidacionesPropietarios(idLiquidacion)
);

CREATE TABLE EgresosLiquidacion (
  idEgresoLiquidacion IDENTIDAD,
  idLiquidacion INTEGER NOT NULL REFERENCES LiquidacionesPropietarios(idLiquidacion)
);

-- Lines of an owner payment.
CREATE TABLE PagosAlquilerPropDet (
  idDetalle IDENTIDAD,
  idPagoAlquilerProp INTEGER NOT NULL REFERENCES PagosAlquilerPropEnc(idPago)
);

-- Fee invoices to owners and the owner payments each one bills.
CREATE TABLE FacturasPropietariosEnc (
  idFactura IDENTIDAD,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);

CREATE TABLE FacturasPropietariosDet (
  idFactura INTEGER NOT NULL REFERENCES FacturasPropietariosEnc(idFactura),
  idPagoAPropietario INTEGER NOT NULL REFERENCES PagosAlquilerPropEnc(idPago),
  PRIMARY KEY (idFactura, idPagoAPropietario)
);

-- Each agency reaches only its own rows on the shared server.
AISLAR IngresosLiquidacion POR idLiquidacion EN LiquidacionesPropietarios(idLiquidacion);
AISLAR EgresosLiquidacion POR idLiquidacion EN LiquidacionesPropietarios(idLiquidacion);
AISLAR PagosAlquilerPropDet POR idPagoAlquilerProp EN PagosAlquilerPropEnc(idPago);
AISLAR FacturasPropietariosEnc;
AISLAR FacturasPropietariosDet POR idFactura EN FacturasPropietariosEnc(idFactura);
AISLAR PagosAlquilerPropEnc REFERENCIAS idLiquidacion EN LiquidacionesPropietarios(idLiquidacion);
AISLAR ConceptosProgramadosPropietarios REFERENCIAS idPagoAplicado EN PagosAlquilerPropEnc(idPago);
AISLAR FacturasPropietariosDet REFERENCIAS idPagoAPropietario EN PagosAlquilerPropEnc(idPago);
