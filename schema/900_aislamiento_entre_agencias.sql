-- The shared server over every subsystem's tables: the frame's steps that
-- reach them are numbered from 900, after every subsystem's range.

-- Tables kept through a parent row that later got their own agency column:
-- stating the line again makes that column the login's agency too, so a row
-- under one agency's parent is never labelled as another agency's.
AISLAR CO_UnidadFuncional POR idPropietario EN Personas(idPersona);
AISLAR ReservasDeVenta POR idInmueble EN Inmuebles(idInmueble);
AISLAR FormasDePagoVentas POR idVenta EN Ventas(idVenta);
AISLAR AjustesPrecioVenta POR idVenta EN Ventas(idVenta);

-- Integer columns that name another table's row without a foreign key (the
-- parent may go first, or the value means "none": null, 0, -1, -2): a row
-- is written naming only rows the login may see.
AISLAR PagosAlquilerEnc REFERENCIAS SUELTAS idPagoApropietario EN PagosAlquilerPropEnc(idPago);
AISLAR PagosAlquilerDet REFERENCIAS SUELTAS idGastoContrato EN GastosNuevoAlquiler(idGasto);
AISLAR GastosNuevoAlquiler REFERENCIAS SUELTAS idPagoCobrado EN PagosAlquilerEnc(idPago);
AISLAR AdelantosAlquiler REFERENCIAS SUELTAS idMovimientoES EN ENTRADA_SALIDA(idEntradaSalida);
AISLAR MovimientosCtaCte REFERENCIAS SUELTAS idAlquiler EN Alquileres(idAlquiler), idConsorcio EN CO_Consorcios(idConsorcio), idPagoAlquiler EN PagosAlquilerEnc(idPago), idLiquidacionCO EN CO_Liquidaciones(idLiquidacion);
AISLAR PagosAlquilerPropEnc REFERENCIAS SUELTAS idFacturacion EN FacturasPropietariosEnc(idFactura);
AISLAR MensajesEnRecibos REFERENCIAS SUELTAS idInquilino EN Personas(idPersona), idPropietario EN Personas(idPersona), idTipoInmueble EN TiposDeInmuebles(idTipo);
AISLAR ENTRADA_SALIDA REFERENCIAS SUELTAS idGastoFijoEmpresa EN GastosFijosEmpresa(idGastoFijo);
AISLAR ReservasDeAlquiler REFERENCIAS SUELTAS idEntradaSalida EN ENTRADA_SALIDA(idEntradaSalida);
AISLAR Ventas REFERENCIAS SUELTAS idEscriturizacion EN EscriturizacionesVentas(idEscriturizacion);
AISLAR CO_UnidadFuncional REFERENCIAS SUELTAS idConsorcio EN CO_Consorcios(idConsorcio);
AISLAR CO_Egresos REFERENCIAS SUELTAS idLiquidacion EN CO_Liquidaciones(idLiquidacion);
AISLAR Inmuebles REFERENCIAS SUELTAS idBarrio EN Barrios(idBarrio), idTomador EN Usuarios(idUsuario), idTasador EN Usuarios(idUsuario);
AISLAR Personas REFERENCIAS SUELTAS idProfesion1 EN Profesiones(idProfesion), idprofesion2 EN Profesiones(idProfesion);
AISLAR Eventos REFERENCIAS SUELTAS idInmueble EN Inmuebles(idInmueble), idAlquiler EN Alquileres(idAlquiler), idUsuario EN Usuarios(idUsuario);
AISLAR SL_Solicitudes REFERENCIAS SUELTAS idTipoInmueble EN TiposDeInmuebles(idTipo), idTipoInmueble2 EN TiposDeInmuebles(idTipo), idTipoInmueble3 EN TiposDeInmuebles(idTipo);
