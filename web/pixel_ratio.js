// SDL sizes the canvas's drawing buffer at its CSS size times the device pixel
// ratio; the page answers instead, holding the buffer to its pixel budget.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    if (Module.ringbotsPixelRatio) return Module.ringbotsPixelRatio();
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
});
