// The first of the page's modules to run: it sizes the canvas and asks for
// the pictures of that size before the other parts of the page set
// themselves up and before the module's script runs, so that the pictures
// are on their way as early as the page can know which ones it needs.
import { fitCanvas, view } from './layout.js';
import { atlases, wantPictures } from './pictures.js';

view.face = atlases.face;
if (fitCanvas()) wantPictures();
