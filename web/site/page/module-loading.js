// The C++ module's WebAssembly is compiled from the moment the page's
// script runs, while the module's own script still comes in and runs; the
// module then takes it ready-made instead of fetching and compiling it
// itself.

function compile() {
  // Where the server names another type than application/wasm, the whole
  // file is fetched and compiled instead of as it streams in.
  return WebAssembly.compileStreaming(fetch('wuffel-web.wasm')).catch(() =>
    fetch('wuffel-web.wasm').then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
}
const compiled = compile();

// The module created with `options`, given the compiled WebAssembly.
export function createModule(options) {
  return createWuffel({
    ...options,
    instantiateWasm(imports, receiveInstance) {
      compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receiveInstance(instance, module)))
        .catch((error) => console.error('The game could not be loaded:', error));
      return {};  // the exports come to receiveInstance
    },
  });
}
