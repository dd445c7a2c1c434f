// The smallest plug-in module the bridge binds: the four entry points it looks
// up, and a sample routine that halves the sample. Built three times under
// distinct file names, so that three slots hold three distinct modules.
extern "C" {

int plugininit() { return 0; }
int startpluginmain() { return 0; }
int closepluginmain() { return 0; }
float mypluginproc(float* x) { return *x * 0.5f; }

}
