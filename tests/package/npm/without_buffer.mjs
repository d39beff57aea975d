// The same tests where there is no Node Buffer, as in a browser: the package then decodes with
// TextDecoder alone. (Run with --no-experimental-fetch: Node's own fetch needs the Buffer.)
delete globalThis.Buffer;
if (globalThis.Buffer !== undefined)
  throw new Error('the Buffer is still there');
await import('./test.mjs');
